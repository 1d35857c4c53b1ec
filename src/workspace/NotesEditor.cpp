#include "NotesEditor.h"

#include "ComponentTree.h"
#include "DesignerWindow.h"
#include "Twips.h"
#include "engine/EngineHolder.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <algorithm>

namespace corvanta {

namespace {
bool reserved(QChar c) { return c == '[' || c == ']' || c == '|' || c == '@'; }
} // namespace

NotesEditor::NotesEditor(DesignerWindow& owner)
    : QDialog(&owner, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint), m_owner(owner) {
    setObjectName("NotesEditor");
    setWindowTitle("Notes");
    setModal(true);
    setFixedSize(toPixels(5715), toPixels(3105));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setGeometry(toPixels(45), toPixels(45), toPixels(5610), toPixels(2550));
    Text1->installEventFilter(this);
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { keepWithinRules(); });
    Command2 = new QPushButton("Cancel", this);
    Command2->setObjectName("Command2");
    Command1 = new QPushButton("Ok", this);
    Command1->setObjectName("Command1");
    const int y = toPixels(45 + 2550 + 60);
    const int h = height() - y - 6;
    Command1->setGeometry(width() - 6 - 80, y, 80, h);
    Command2->setGeometry(width() - 6 - 80 - 6 - 80, y, 80, h);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void NotesEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_key = m_owner.designTree->selectedKey().toStdString();
    Component& c = oDesignEngine().components().Item(m_key);
    const bool blocked = Text1->blockSignals(true);
    if (crewStation()) {
        setWindowTitle("Crew station assignment");
        Text1->setPlainText(QString::fromStdString(c.get("StationFunction").toString()));
    } else {
        setWindowTitle("Notes - " + QString::fromStdString(c.get("customDescription").toString()));
        Text1->setPlainText(QString::fromStdString(c.get("Comment").toString()));
    }
    Text1->blockSignals(blocked);
    m_shownText = Text1->toPlainText();
}

bool NotesEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() == Qt::Key_Escape) {
            Command2_Click();
            return true;
        }
        const QString typed = e->text();
        // A key that types a character counts as typing, also when the
        // character is dropped; keys that only move, select or copy do not
        // (a key that edits counts through the change it makes). Ctrl
        // without Alt makes a shortcut, not a character.
        const Qt::KeyboardModifiers m = e->modifiers();
        const bool shortcut =
            (m & Qt::MetaModifier) || ((m & Qt::ControlModifier) && !(m & Qt::AltModifier));
        if (!shortcut && typed.size() == 1 &&
            (typed.at(0).isPrint() || typed.at(0) == '\r' || typed.at(0) == '\n' ||
             typed.at(0) == '\t')) {
            m_typed = true;
            if (reserved(typed.at(0)))
                return true; // dropped as it is typed
            const QTextCursor cursor = Text1->textCursor();
            const int after = static_cast<int>(Text1->toPlainText().size()) -
                              (cursor.selectionEnd() - cursor.selectionStart()) + 1;
            if (after > kMaxCharacters && after > Text1->toPlainText().size())
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Whatever brings text in (a key, a paste, a drop, an input method) is held
// to the rules of typed text: no reserved characters, and no more of it
// than fits into 600 characters. Only the inserted text is trimmed; text
// that was there already stays, also when it is longer (an older note).
void NotesEditor::keepWithinRules() {
    if (m_filtering)
        return;
    const QString text = Text1->toPlainText();
    const QString& before = m_shownText;
    if (text == before)
        return;
    m_typed = true;

    // The changed stretch: what the old and the new text do not share at
    // their ends. It ends at the cursor, which stands after inserted text.
    const int newSize = static_cast<int>(text.size());
    const int oldSize = static_cast<int>(before.size());
    const int shorter = std::min(newSize, oldSize);
    int suffix = 0;
    while (suffix < shorter && text.at(newSize - 1 - suffix) == before.at(oldSize - 1 - suffix))
        ++suffix;
    suffix = std::min(suffix, std::max(0, newSize - Text1->textCursor().position()));
    int prefix = 0;
    while (prefix < shorter - suffix && text.at(prefix) == before.at(prefix))
        ++prefix;
    const QString inserted = text.mid(prefix, newSize - prefix - suffix);

    QString kept;
    kept.reserve(inserted.size());
    for (QChar c : inserted)
        if (!reserved(c))
            kept += c;
    const int room = std::max(0, kMaxCharacters - (prefix + suffix));
    if (kept.size() > room)
        kept.truncate(room);
    if (kept != inserted) {
        m_filtering = true;
        QTextCursor cursor = Text1->textCursor();
        cursor.setPosition(prefix);
        cursor.setPosition(prefix + static_cast<int>(inserted.size()), QTextCursor::KeepAnchor);
        cursor.insertText(kept);
        Text1->setTextCursor(cursor);
        m_filtering = false;
    }
    m_shownText = Text1->toPlainText();
}

void NotesEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Command2_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void NotesEditor::Command1_Click() {
    Component& c = oDesignEngine().components().Item(m_key);
    const QString text = Text1->toPlainText();
    if (crewStation()) {
        c.set("StationFunction", Value(text.toStdString()));
    } else {
        int end = text.size();
        while (end > 0 && text.at(end - 1) == ' ')
            --end;
        c.set("Comment", Value(text.left(end).toStdString()));
    }
    c.call("StatsUpdate");
    m_owner.DisplayComponentProperties(QString::fromStdString(m_key));
    m_owner.setStatusText(QString::fromStdString(c.get("PrintOutput").toString()));
    Tag.clear();
    if (m_typed)
        m_owner.bChangedFlag = true;
    accept();
}

void NotesEditor::Command2_Click() {
    Tag.clear();
    reject();
}

void NotesEditor::closeEvent(QCloseEvent* event) {
    // The close box writes nothing.
    QDialog::closeEvent(event);
}

} // namespace corvanta
