/*
 * Shows message boxes, text prompts and file choosers through Qt while keeping the manners of
 * classic dialogs. Callers pass plain strings and filter texts; these are turned into forms Qt
 * shows literally, a modal dialog runs, and the answer comes back as a MsgResult or an optional
 * string that is empty when the user backs out. openFile and saveFile share showFileDialog, which
 * may show its dialog again when an overwrite is declined.
 */
#include "platform/QtDialogs.h"

#include "platform/LiteralText.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace corvanta {

namespace {

QString titleOrDefault(const std::string& title) {
    return literalTitle(QString::fromStdString(title.empty() ? std::string(kAppTitle) : title));
}

// messageBox uses this mapping both ways, to add the buttons and to find the result of the clicked
// one, so two results must not share a button.
QMessageBox::StandardButton standardButton(MsgResult result) {
    switch (result) {
    case MsgResult::Ok:
        return QMessageBox::Ok;
    case MsgResult::Cancel:
        return QMessageBox::Cancel;
    case MsgResult::Yes:
        return QMessageBox::Yes;
    case MsgResult::No:
        return QMessageBox::No;
    case MsgResult::Retry:
        return QMessageBox::Retry;
    case MsgResult::Abort:
        return QMessageBox::Abort;
    case MsgResult::Ignore:
        return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// A message box that, like the classic one, cannot be escaped or closed from
// the title bar unless it offers Cancel (or OK alone): Qt would otherwise
// pick "No" or "Abort" as the escape answer.
class ClassicMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    void setEscapable(bool escapable) { m_escapable = escapable; }

protected:
    // Escape arrives as a key press and the title bar's close button as a close event, so both
    // handlers are needed to keep the box open.
    void keyPressEvent(QKeyEvent* event) override {
        if (!m_escapable && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (!m_escapable) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool m_escapable = true;
};

// Qt's file dialog asks its own questions with the name the user typed in
// them ("... already exists", "... File not found"), in boxes that would take
// a name beginning like a tag for rich text: each is made plain as it shows.
class PlainQuestions : public QObject {
public:
    using QObject::QObject;

protected:
    // ChildPolished comes once the child is fully built, so the cast can see a QMessageBox; when a
    // child is first added, its constructor may still be running. The event is passed on, not
    // consumed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished)
            if (auto* box = qobject_cast<QMessageBox*>(static_cast<QChildEvent*>(event)->child()))
                box->setTextFormat(Qt::PlainText);
        return QObject::eventFilter(watched, event);
    }
};

// Splits at semicolons and blanks; the blank added to the text ends the last pattern too. Sorting
// makes the order irrelevant for comparing: "*.txt; *.doc" gives "*.doc", "*.txt". Repeated
// patterns stay repeated.
std::vector<std::string> patternSet(const std::string& text) {
    std::vector<std::string> patterns;
    std::string current;
    for (char c : text + ' ') {
        if (c == ';' || c == ' ' || c == '\t') {
            if (!current.empty())
                patterns.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    std::sort(patterns.begin(), patterns.end());
    return patterns;
}

// The description without a trailing "(patterns)" group that merely repeats
// the entry's patterns; Qt reads the patterns from that group, so it is
// written once more in Qt's own form.
std::string descriptionWithoutPatterns(const FileFilter& entry) {
    const std::string& description = entry.description;
    if (description.empty() || description.back() != ')')
        return description;
    const auto open = description.rfind('(');
    if (open == std::string::npos)
        return description;
    // Sorted as a copy, because patternSet returns its list sorted and the filter itself must keep
    // its order.
    auto own = entry.patterns;
    std::sort(own.begin(), own.end());
    // The length leaves out everything up to "(" and the final ")": "Text (*.txt)" has 12
    // characters with "(" at 5, so 12 - 5 - 2 = 5 characters, "*.txt", are compared. A group that
    // says something else, as in "Drawing (old)", stays part of the description.
    if (patternSet(description.substr(open + 1, description.size() - open - 2)) != own)
        return description;
    auto head = description.substr(0, open);
    while (!head.empty() && (head.back() == ' ' || head.back() == '\t'))
        head.pop_back();
    return head;
}

// Both ".txt" and "txt" give "txt"; an extension of dots alone gives an empty suffix, which
// showFileDialog takes as none.
QString withoutLeadingDot(const std::string& extension) {
    QString suffix = QString::fromStdString(extension).trimmed();
    while (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    return suffix;
}

} // namespace

QtDialogs::QtDialogs(QWidget* parent) : m_parent(parent) {}

void QtDialogs::setParentWidget(QWidget* parent) {
    m_parent = parent;
}

QWidget* QtDialogs::parentWidget() const {
    return m_parent.data();
}

QString QtDialogs::displayText(const std::string& text) {
    QString result = QString::fromStdString(text);
    // The pairs go first; replacing single CRs before them would turn each CR LF into two line
    // breaks.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(u'\r', u'\n');
    return result;
}

// Gives one Qt filter for each parsed entry, in the same order, so that filterIndex still points
// at the right one. "*.*" becomes "*", since as a plain wildcard it would miss names without a
// dot.
QStringList QtDialogs::nameFilters(const std::string& filter) {
    QStringList result;
    for (const auto& entry : parseFileFilter(filter)) {
        QStringList patterns;
        for (const auto& pattern : entry.patterns)
            patterns << (pattern == "*.*" ? QStringLiteral("*") : QString::fromStdString(pattern));
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        QString description = QString::fromStdString(descriptionWithoutPatterns(entry));
        if (!description.isEmpty())
            description += u' ';
        result << description + u'(' + patterns.join(u' ') + u')';
    }
    return result;
}

MsgResult QtDialogs::messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                const std::string& title) {
    ClassicMessageBox box(standardIcon(icon), titleOrDefault(title), displayText(text),
                          QMessageBox::NoButton, m_parent);
    box.setTextFormat(Qt::PlainText);

    const auto offered = buttonsOf(buttons);
    QAbstractButton* escape = nullptr;
    for (const auto result : offered) {
        QPushButton* button = box.addButton(standardButton(result));
        // The first result on offer is the one Enter picks.
        if (result == offered.front())
            box.setDefaultButton(button);
        // Only Cancel or a lone button may answer Escape. With Yes and No alone, escape stays null
        // and the box has to be answered by a button.
        if (result == MsgResult::Cancel || offered.size() == 1)
            escape = button;
    }
    box.setEscapable(escape != nullptr);
    if (escape)
        box.setEscapeButton(escape);

    box.exec();
    // The click is matched against the offered results only, so the caller cannot get one it did
    // not ask for. Without a clicked button the result falls back to cancelLikeResult.
    if (QAbstractButton* clicked = box.clickedButton()) {
        const auto standard = box.standardButton(clicked);
        for (const auto result : offered) {
            if (standardButton(result) == standard)
                return result;
        }
    }
    return cancelLikeResult(buttons);
}

std::optional<std::string> QtDialogs::inputBox(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText) {
    QInputDialog dialog(m_parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(titleOrDefault(title));
    dialog.setLabelText(displayText(prompt));
    // QInputDialog has no text format setting of its own, so its labels are reached as child
    // widgets, after setLabelText, when the prompt's label exists.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(QString::fromStdString(defaultText));
    // Cancelling gives nullopt, while accepting an empty field gives "", so callers can tell the
    // two apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

std::optional<std::string> QtDialogs::openFile(const FileDialogRequest& request) {
    return showFileDialog(request, false);
}

std::optional<std::string> QtDialogs::saveFile(const FileDialogRequest& request) {
    return showFileDialog(request, true);
}

std::optional<std::string> QtDialogs::showFileDialog(const FileDialogRequest& request, bool save) {
    const QStringList filters = nameFilters(request.filter);
    const QString suffix = withoutLeadingDot(request.defaultExt);
    QString start = QString::fromStdString(request.fileName);
    const QString initialDir = QString::fromStdString(request.initialDir);

    // Each round builds a new dialog; a further round comes only after a declined overwrite, with
    // `start` holding the refused path.
    for (;;) {
        QFileDialog dialog(m_parent, literalTitle(QString::fromStdString(request.title)));
        // Being declared after its parent dialog, the filter is destroyed first and leaves the
        // dialog's list of children, so the dialog does not delete an object on the stack.
        PlainQuestions plainQuestions(&dialog);
        dialog.installEventFilter(&plainQuestions);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            // filterIndex counts from 1: 2 selects filters.at(1), and 0 or a number past the end
            // selects the first filter.
            const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                                  ? request.filterIndex - 1
                                  : 0;
            dialog.selectNameFilter(filters.at(index));
        }
        dialog.setDefaultSuffix(suffix);
        // The folder is set before the file: a `start` with a full path then moves the dialog to
        // its own folder, which a later setDirectory would undo.
        if (!initialDir.isEmpty())
            dialog.setDirectory(initialDir);
        if (!start.isEmpty())
            dialog.selectFile(start);

        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty() || chosen.first().isEmpty())
            return std::nullopt;
        QString path = chosen.first();

        // Qt's own dialog has already added the suffix and asked about
        // overwriting; a platform dialog may have done neither.
        if (save && !suffix.isEmpty() && !QFileInfo(path).fileName().contains(u'.')) {
            // With the suffix "txt", "plan" becomes "plan.txt", while "plan.v2" already has a dot
            // and is left alone. The longer name may belong to an existing file the dialog never
            // asked about.
            path += u'.' + suffix;
            if (QFileInfo::exists(path)) {
                // windowTitle() returns the title with "[*]" still doubled, so it must not pass
                // through literalTitle again. The wording is looked up in Qt's translations for
                // QFileDialog and would not be found there if changed.
                QMessageBox question(
                    QMessageBox::Question, dialog.windowTitle(),
                    QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                        .arg(QFileInfo(path).fileName()),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
                question.setDefaultButton(QMessageBox::No);
                question.setTextFormat(Qt::PlainText);
                if (question.exec() != QMessageBox::Yes) {
                    start = path;
                    continue;
                }
            }
        }
        return QDir::fromNativeSeparators(path).toStdString();
    }
}

} // namespace corvanta
