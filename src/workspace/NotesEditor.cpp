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
    textEdit = new QPlainTextEdit(this);
    textEdit->setObjectName("textEdit");
    textEdit->setGeometry(toPixels(45), toPixels(45), toPixels(5610), toPixels(2550));
    textEdit->installEventFilter(this);
    connect(textEdit, &QPlainTextEdit::textChanged, this, [this] { keepWithinRules(); });
    cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("cancelButton");
    okButton = new QPushButton("Ok", this);
    okButton->setObjectName("okButton");
    const int y = toPixels(45 + 2550 + 60);
    const int h = height() - y - 6;
    okButton->setGeometry(width() - 6 - 80, y, 80, h);
    cancelButton->setGeometry(width() - 6 - 80 - 6 - 80, y, 80, h);
    connect(okButton, &QPushButton::clicked, this, [this] { saveText(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
}

void NotesEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_key = m_owner.designTree->selectedKey().toStdString();
    Component& c = designEngine().components().Item(m_key);
    const bool blocked = textEdit->blockSignals(true);
    if (crewStation()) {
        setWindowTitle("Crew station assignment");
        textEdit->setPlainText(QString::fromStdString(c.get("StationFunction").toString()));
    } else {
        setWindowTitle("Notes - " + QString::fromStdString(c.get("customDescription").toString()));
        textEdit->setPlainText(QString::fromStdString(c.get("Comment").toString()));
    }
    textEdit->blockSignals(blocked);
    m_shownText = textEdit->toPlainText();
}

bool NotesEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == textEdit && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() == Qt::Key_Escape) {
            cancel();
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
            const QTextCursor cursor = textEdit->textCursor();
            const int after = static_cast<int>(textEdit->toPlainText().size()) -
                              (cursor.selectionEnd() - cursor.selectionStart()) + 1;
            if (after > kMaxCharacters && after > textEdit->toPlainText().size())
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
    const QString text = textEdit->toPlainText();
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
    suffix = std::min(suffix, std::max(0, newSize - textEdit->textCursor().position()));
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
        QTextCursor cursor = textEdit->textCursor();
        cursor.setPosition(prefix);
        cursor.setPosition(prefix + static_cast<int>(inserted.size()), QTextCursor::KeepAnchor);
        cursor.insertText(kept);
        textEdit->setTextCursor(cursor);
        m_filtering = false;
    }
    m_shownText = textEdit->toPlainText();
}

void NotesEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void NotesEditor::saveText() {
    Component& c = designEngine().components().Item(m_key);
    const QString text = textEdit->toPlainText();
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
        m_owner.unsavedChanges = true;
    accept();
}

void NotesEditor::cancel() {
    Tag.clear();
    reject();
}

void NotesEditor::closeEvent(QCloseEvent* event) {
    // The close box writes nothing.
    QDialog::closeEvent(event);
}

} // namespace corvanta
