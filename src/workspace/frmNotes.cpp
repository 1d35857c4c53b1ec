/*
 * Lets the user edit one text of the selected component in a modal dialog: the station function
 * for a crew station, the comment for anything else. Showing the dialog stores the selected key
 * and loads the text, and Ok writes it back under that same key and refreshes the owner's display.
 * Two filters guard the text: the event filter stops unwanted keys before they reach the box, and
 * the textChanged handler cleans whatever arrives another way. Cancel and Escape share one path
 * that writes nothing.
 */
#include "frmNotes.h"

#include "ComponentTree.h"
#include "Twips.h"
#include "engine/EngineHolder.h"
#include "frmDesigner.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace corvanta {

namespace {
bool reserved(QChar c) { return c == '[' || c == ']' || c == '|' || c == '@'; }
} // namespace

frmNotes::frmNotes(frmDesigner& owner)
    : QDialog(&owner, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      m_owner(owner) {
    setObjectName("frmNotes");
    setWindowTitle("Notes");
    setModal(true);
    setFixedSize(toPixels(5715), toPixels(3105));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setGeometry(toPixels(45), toPixels(45), toPixels(5610), toPixels(2550));
    // Key events must pass through this dialog first, since the text box would otherwise take them
    // before they could be dropped.
    Text1->installEventFilter(this);
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { keepWithinRules(); });
    Command2 = new QPushButton("Cancel", this);
    Command2->setObjectName("Command2");
    Command1 = new QPushButton("Ok", this);
    Command1->setObjectName("Command1");
    // The buttons start 60 units below the text box, at 45 + 2550 + 60 = 2655 before conversion to
    // pixels. They are placed from the right edge, Ok outermost, with 6 pixels between and around
    // them.
    const int y = toPixels(45 + 2550 + 60);
    const int h = height() - y - 6;
    Command1->setGeometry(width() - 6 - 80, y, 80, h);
    Command2->setGeometry(width() - 6 - 80 - 6 - 80, y, 80, h);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void frmNotes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The key is taken anew at each showing, so one dialog object can serve different components.
    // A component must be selected by then.
    m_key = m_owner.TreeView1->selectedKey().toStdString();
    Component& c = oDesignEngine().components().Item(m_key);
    // Loading must not set off textChanged, or keepWithinRules would alter the stored text before
    // the user has touched it.
    const bool blocked = Text1->blockSignals(true);
    if (crewStation()) {
        setWindowTitle("Crew station assignment");
        Text1->setPlainText(QString::fromStdString(c.get("StationFunction").toString()));
    } else {
        setWindowTitle("Notes - " + QString::fromStdString(c.get("customDescription").toString()));
        Text1->setPlainText(QString::fromStdString(c.get("Comment").toString()));
    }
    Text1->blockSignals(blocked);
}

bool frmNotes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() == Qt::Key_Escape) {
            Command2_Click();
            return true;
        }
        m_typed = true;
        if (e->text().size() == 1 && reserved(e->text().at(0)))
            return true; // dropped as it is typed
        // At the limit a printable key is swallowed unless a selection is there to be replaced.
        // Backspace and other control keys still pass, so a full box can be shortened.
        if (!e->text().isEmpty() && Text1->toPlainText().size() >= kMaxCharacters &&
            !Text1->textCursor().hasSelection() && e->text().at(0).isPrint())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Pasted text is held to the same rules as typed text: no reserved
// characters, at most 600 characters.
void frmNotes::keepWithinRules() {
    // setPlainText below emits textChanged and calls this method again; the flag ends that inner
    // call at once.
    if (m_filtering)
        return;
    QString text = Text1->toPlainText();
    QString clean;
    clean.reserve(text.size());
    for (QChar c : text)
        if (!reserved(c))
            clean += c;
    // The cut comes after the reserved characters are gone, so they do not count: 602 characters
    // with two brackets among them keep all 600 others.
    if (clean.size() > kMaxCharacters)
        clean.truncate(kMaxCharacters);
    if (clean == text)
        return;
    m_filtering = true;
    // setPlainText moves the cursor to the start, so it is put back, held to the new length. With
    // "ab[c" and the cursor at 4, the text becomes "abc" and the cursor goes to 3.
    const int position = std::min<int>(Text1->textCursor().position(), clean.size());
    Text1->setPlainText(clean);
    QTextCursor cursor = Text1->textCursor();
    cursor.setPosition(position);
    Text1->setTextCursor(cursor);
    m_filtering = false;
}

// Handles Escape when the focus is outside the text box, for instance on a button, so that it
// takes the same path as Cancel.
void frmNotes::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Command2_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmNotes::Command1_Click() {
    Component& c = oDesignEngine().components().Item(m_key);
    const QString text = Text1->toPlainText();
    if (crewStation()) {
        c.set("StationFunction", Value(text.toStdString()));
    } else {
        // Only blanks at the end are cut, not line breaks: for "note" and two blanks, end goes
        // from 6 to 4. A text of blanks alone becomes empty.
        int end = text.size();
        while (end > 0 && text.at(end - 1) == ' ')
            --end;
        c.set("Comment", Value(text.left(end).toStdString()));
    }
    // The stats are updated before the properties and the print output are read, so both show the
    // state after this edit.
    c.call("StatsUpdate");
    m_owner.DisplayComponentProperties(QString::fromStdString(m_key));
    m_owner.setStatusText(QString::fromStdString(c.get("PrintOutput").toString()));
    Tag.clear();
    if (m_typed)
        m_owner.bChangedFlag = true;
    accept();
}

void frmNotes::Command2_Click() {
    Tag.clear();
    reject();
}

void frmNotes::closeEvent(QCloseEvent* event) {
    // The close box writes nothing.
    QDialog::closeEvent(event);
}

} // namespace corvanta
