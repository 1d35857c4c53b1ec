#pragma once

#include "platform/Dialogs.h"

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace corvanta {

enum class DialogKind { Message, Input, OpenFile, SaveFile };

const char* toString(DialogKind kind);
std::ostream& operator<<(std::ostream& out, DialogKind kind);

// One question the program asked, with the answer it got.
struct DialogCall {
    DialogKind kind = DialogKind::Message;
    std::string text;  // message text or input prompt
    std::string title; // as passed: empty means the default title
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    std::string defaultText;           // input boxes
    FileDialogRequest request;         // file dialogs
    MsgResult result = MsgResult::Ok;  // message boxes
    std::optional<std::string> answer; // input boxes and file dialogs
    // Empty when the call was answered as scripted; otherwise why it was not
    // ("no answer queued", an answer that is not a button of the box).
    std::string problem;

    bool unexpected() const { return !problem.empty(); }
};

std::ostream& operator<<(std::ostream& out, const DialogCall& call);

// Test double of Dialogs: answers from queues filled beforehand, one queue per
// kind of dialog, and records every call. A call with nothing queued for its
// kind, or a queued message answer the box does not offer, is recorded as
// unexpected and backed out of (cancelLikeResult(), std::nullopt), so a test
// fails on unexpectedCalls() instead of hanging.
class ScriptedDialogs : public Dialogs {
public:
    // Installs an instance as dialogs() for its lifetime and puts back
    // whatever was installed before.
    class ScopedInstall {
    public:
        explicit ScopedInstall(Dialogs& instance);
        ~ScopedInstall();
        ScopedInstall(const ScopedInstall&) = delete;
        ScopedInstall& operator=(const ScopedInstall&) = delete;

    private:
        Dialogs* m_previous;
    };

    void expectMessage(MsgResult answer);
    void expectInput(std::optional<std::string> answer);
    void expectOpenFile(std::optional<std::string> answer);
    void expectSaveFile(std::optional<std::string> answer);

    MsgResult messageBox(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                         MsgIcon icon = MsgIcon::None, const std::string& title = {}) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title = {},
                                        const std::string& defaultText = {}) override;
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;

    // Every call in the order made.
    const std::vector<DialogCall>& calls() const { return m_calls; }
    std::vector<DialogCall> callsOf(DialogKind kind) const;
    std::vector<DialogCall> unexpectedCalls() const;
    // Texts of the message boxes shown, in order.
    std::vector<std::string> messages() const;
    // Answers queued but never asked for.
    std::size_t unusedAnswers() const;

    // Forgets the calls and the queued answers.
    void reset();

private:
    std::optional<std::string> answerFile(DialogKind kind, const FileDialogRequest& request,
                                          std::deque<std::optional<std::string>>& queue);

    std::deque<MsgResult> m_messages;
    std::deque<std::optional<std::string>> m_inputs;
    std::deque<std::optional<std::string>> m_openFiles;
    std::deque<std::optional<std::string>> m_saveFiles;
    std::vector<DialogCall> m_calls;
};

} // namespace corvanta
