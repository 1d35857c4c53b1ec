#include "NotesEditor.h"

#include "ComponentTree.h"
#include "DesignerWindow.h"
#include "Twips.h"
#include "engine/EngineHolder.h"
#include "platform/LiteralText.h"

#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <algorithm>
#include <functional>

namespace corvanta {

namespace {

bool reserved(QChar c) {
    return c == '[' || c == ']' || c == '|' || c == '@';
}

// Whether the box takes a key's text as typed: the rule of Qt's text boxes
// (a printable character, a tab, a format character; Ctrl alone or with
// Shift makes a shortcut, not a character).
bool typesText(const QKeyEvent& e) {
    const QString text = e.text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers m = e.modifiers();
    if (m == Qt::ControlModifier || m == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return c.isPrint() || c == '\t' || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// The notes box. Text that a paste, a drop or an input method brings is held
// to the rules before it reaches the document, so every edit in the box's
// undo history is one the rules allowed, and Undo and Redo show only texts
// the user had before or after an edit.
class NotesTextEdit : public QPlainTextEdit {
public:
    NotesTextEdit(QWidget* parent, std::function<QString(const QString&, qsizetype)> admit)
        : QPlainTextEdit(parent), m_admit(std::move(admit)) {}

protected:
    void insertFromMimeData(const QMimeData* source) override {
        if (!source || !source->hasText())
            return;
        const QString kept = m_admit(source->text(), 0);
        if (kept.isEmpty())
            return;
        QMimeData admitted;
        admitted.setText(kept);
        QPlainTextEdit::insertFromMimeData(&admitted);
    }
    void inputMethodEvent(QInputMethodEvent* event) override {
        const QString commit = event->commitString();
        // The input method may replace text next to the cursor.
        const QString kept =
            commit.isEmpty() ? commit : m_admit(commit, event->replacementLength());
        if (kept == commit) {
            QPlainTextEdit::inputMethodEvent(event);
            return;
        }
        QInputMethodEvent admitted(event->preeditString(), event->attributes());
        admitted.setCommitString(kept, event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&admitted);
    }

private:
    std::function<QString(const QString&, qsizetype)> m_admit;
};

} // namespace

NotesEditor::NotesEditor(DesignerWindow& owner)
    : QDialog(&owner, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint), m_owner(owner) {
    setObjectName("NotesEditor");
    setWindowTitle("Notes");
    setModal(true);
    setFixedSize(toPixels(5715), toPixels(3105));
    textEdit = new NotesTextEdit(
        this, [this](const QString& text, qsizetype replaced) { return admitted(text, replaced); });
    textEdit->setObjectName("textEdit");
    textEdit->setGeometry(toPixels(45), toPixels(45), toPixels(5610), toPixels(2550));
    textEdit->installEventFilter(this);
    connect(textEdit, &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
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
        setWindowTitle("Notes - " +
                       literalTitle(QString::fromStdString(c.get("customDescription").toString())));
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
        // A key that types counts as typing, also when what it types is
        // dropped; keys that only move, select or copy do not (a key that
        // edits counts through the change it makes).
        const bool lineBreak = e->matches(QKeySequence::InsertParagraphSeparator) ||
                               e->matches(QKeySequence::InsertLineSeparator);
        if (lineBreak || typesText(*e)) {
            m_typed = true;
            const QString typed = lineBreak ? QStringLiteral("\n") : e->text();
            const QString kept = admitted(typed, 0);
            if (kept != typed) {
                if (!kept.isEmpty())
                    textEdit->insertPlainText(kept);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// What of `text` may go in where the cursor stands, in place of the
// selection and of `replaced` characters more: no reserved characters, and
// no more than fits into 600 characters. Only inserted text is cut; a note
// that is longer already (from an older file) may shrink, not grow.
QString NotesEditor::admitted(const QString& text, qsizetype replaced) const {
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A line break of two characters is one in the box.
        if (text.at(i) == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
            continue;
        if (!reserved(text.at(i)))
            kept += text.at(i);
    }
    const QTextCursor cursor = textEdit->textCursor();
    const qsizetype staying = textEdit->toPlainText().size() -
                              (cursor.selectionEnd() - cursor.selectionStart()) - replaced;
    // Measured against the text before the edit began: a drop that moves
    // text within the box has taken it out already.
    const qsizetype limit = std::max<qsizetype>(kMaxCharacters, m_shownText.size());
    const qsizetype room = std::max<qsizetype>(0, limit - staying);
    if (kept.size() > room) {
        kept.truncate(room);
        if (!kept.isEmpty() && kept.back().isHighSurrogate())
            kept.chop(1);
    }
    return kept;
}

void NotesEditor::textChanged() {
    const QString text = textEdit->toPlainText();
    if (text == m_shownText)
        return;
    m_typed = true;
    m_shownText = text;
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
