/*
 * Answers dialog calls from four first-in, first-out queues and shows nothing on screen. The
 * expect functions fill the queues; a dialog call builds a DialogCall, takes the front answer of
 * the queue for its kind, and appends the record to m_calls before returning. The query functions
 * read that one log, so their results keep the order of the calls. An answer queued for one kind
 * of dialog is never given to another.
 */
#include "platform/ScriptedDialogs.h"

#include <algorithm>
#include <iterator>

namespace corvanta {

namespace {

// Must not be empty: DialogCall::unexpected() tells a failed call only by its problem text being
// non-empty.
constexpr const char* kNoAnswer = "no answer queued";

// The quotes keep an empty answer, printed as "", apart from a cancelled dialog.
void printOptional(std::ostream& out, const std::optional<std::string>& value) {
    if (value)
        out << '"' << *value << '"';
    else
        out << "(cancelled)";
}

} // namespace

const char* toString(DialogKind kind) {
    switch (kind) {
    case DialogKind::Message:
        return "Message";
    case DialogKind::Input:
        return "Input";
    case DialogKind::OpenFile:
        return "OpenFile";
    case DialogKind::SaveFile:
        return "SaveFile";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

std::ostream& operator<<(std::ostream& out, DialogKind kind) {
    return out << toString(kind);
}

// An input box with the prompt Name answered with Bob prints as: Input "Name" -> "Bob".
std::ostream& operator<<(std::ostream& out, const DialogCall& call) {
    out << call.kind << " \""
        << (call.kind == DialogKind::Message || call.kind == DialogKind::Input ? call.text
                                                                               : call.request.title)
        << '"';
    switch (call.kind) {
    case DialogKind::Message:
        out << " [" << call.buttons << ", " << call.icon << "] -> " << call.result;
        break;
    case DialogKind::Input:
        out << " -> ";
        printOptional(out, call.answer);
        break;
    case DialogKind::OpenFile:
    case DialogKind::SaveFile:
        out << " filter \"" << call.request.filter << "\" -> ";
        printOptional(out, call.answer);
        break;
    }
    if (call.unexpected())
        out << " (unexpected: " << call.problem << ')';
    return out;
}

// Saves the installed dialogs before replacing them. The instance is not owned and must outlive
// this object; nested installs have to end in reverse order, or an outer one's dialogs are put
// back too early.
ScriptedDialogs::ScopedInstall::ScopedInstall(Dialogs& instance) : m_previous(installedDialogs()) {
    setDialogs(&instance);
}

ScriptedDialogs::ScopedInstall::~ScopedInstall() {
    setDialogs(m_previous);
}

void ScriptedDialogs::expectMessage(MsgResult answer) {
    m_messages.push_back(answer);
}

void ScriptedDialogs::expectInput(std::optional<std::string> answer) {
    m_inputs.push_back(std::move(answer));
}

void ScriptedDialogs::expectOpenFile(std::optional<std::string> answer) {
    m_openFiles.push_back(std::move(answer));
}

void ScriptedDialogs::expectSaveFile(std::optional<std::string> answer) {
    m_saveFiles.push_back(std::move(answer));
}

MsgResult ScriptedDialogs::messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                      const std::string& title) {
    DialogCall call;
    call.kind = DialogKind::Message;
    call.text = text;
    call.title = title;
    call.buttons = buttons;
    call.icon = icon;
    // Stands as the result unless a queued answer turns out to be one the box offers.
    call.result = cancelLikeResult(buttons);
    if (m_messages.empty()) {
        call.problem = kNoAnswer;
    } else {
        const MsgResult queued = m_messages.front();
        // Removed before it is checked, so a rejected answer is used up too and the next box gets
        // the one after it.
        m_messages.pop_front();
        const auto offered = buttonsOf(buttons);
        if (std::find(offered.begin(), offered.end(), queued) != offered.end())
            call.result = queued;
        else
            call.problem = std::string("queued answer ") + toString(queued) +
                           " is not a button of " + toString(buttons);
    }
    m_calls.push_back(call);
    return call.result;
}

std::optional<std::string> ScriptedDialogs::inputBox(const std::string& prompt,
                                                     const std::string& title,
                                                     const std::string& defaultText) {
    DialogCall call;
    call.kind = DialogKind::Input;
    call.text = prompt;
    call.title = title;
    call.defaultText = defaultText;
    // A queued std::nullopt is a scripted cancel and leaves problem empty; an empty queue also
    // returns std::nullopt but is marked unexpected. The default text is only recorded, never used
    // as the answer.
    if (m_inputs.empty()) {
        call.problem = kNoAnswer;
    } else {
        call.answer = std::move(m_inputs.front());
        m_inputs.pop_front();
    }
    // The log takes a copy, because call.answer is still needed for the return.
    m_calls.push_back(call);
    return call.answer;
}

std::optional<std::string> ScriptedDialogs::openFile(const FileDialogRequest& request) {
    return answerFile(DialogKind::OpenFile, request, m_openFiles);
}

std::optional<std::string> ScriptedDialogs::saveFile(const FileDialogRequest& request) {
    return answerFile(DialogKind::SaveFile, request, m_saveFiles);
}

// Shared by openFile() and saveFile(), which must pass the queue that belongs to the kind. The
// answer is not checked against the request's filter.
std::optional<std::string>
ScriptedDialogs::answerFile(DialogKind kind, const FileDialogRequest& request,
                            std::deque<std::optional<std::string>>& queue) {
    DialogCall call;
    call.kind = kind;
    call.title = request.title;
    call.request = request;
    if (queue.empty()) {
        call.problem = kNoAnswer;
    } else {
        call.answer = std::move(queue.front());
        queue.pop_front();
    }
    m_calls.push_back(call);
    return call.answer;
}

std::vector<DialogCall> ScriptedDialogs::callsOf(DialogKind kind) const {
    std::vector<DialogCall> result;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(result),
                 [kind](const DialogCall& call) { return call.kind == kind; });
    return result;
}

// Returns copies, so the result stays valid after reset() or further calls.
std::vector<DialogCall> ScriptedDialogs::unexpectedCalls() const {
    std::vector<DialogCall> result;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(result),
                 [](const DialogCall& call) { return call.unexpected(); });
    return result;
}

std::vector<std::string> ScriptedDialogs::messages() const {
    std::vector<std::string> result;
    for (const auto& call : m_calls) {
        if (call.kind == DialogKind::Message)
            result.push_back(call.text);
    }
    return result;
}

// With two message answers queued and one box shown this gives 1. A rejected answer counts as
// used.
std::size_t ScriptedDialogs::unusedAnswers() const {
    return m_messages.size() + m_inputs.size() + m_openFiles.size() + m_saveFiles.size();
}

void ScriptedDialogs::reset() {
    m_messages.clear();
    m_inputs.clear();
    m_openFiles.clear();
    m_saveFiles.clear();
    m_calls.clear();
}

} // namespace corvanta
