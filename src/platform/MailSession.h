#pragma once

#include "MailMessage.h"

#include <QString>

#include <string>

namespace corvanta {

// The mail layer the publish command drives: sign on, send one message,
// sign off. Failures carry the numbers the publish command knows: 32053 when
// no session can be made, 32002 when the mail system refuses the message,
// 32025 when an address cannot be written in a message, and any other number
// when there is no mail client at all.
class MailSession {
public:
    virtual ~MailSession() = default;
    virtual void signOn() = 0; // throws corvanta::Error
    virtual void send(const MailMessage& message) = 0;
    virtual void signOff() = 0;
};

// The address sendmail sends as when the message names no sender: the login
// name of the user running the program, at this machine's host name.
std::string localSenderAddress();

// Hands the message to the system's `sendmail -t`, never through a shell. A
// return receipt without an address of its own goes to localSenderAddress().
class SendmailSession : public MailSession {
public:
    // `program` "" finds sendmail on PATH or in the usual system folders.
    explicit SendmailSession(QString program = {});
    void signOn() override;
    void send(const MailMessage& message) override;
    void signOff() override;

    static constexpr int kNoSession = 32053;
    static constexpr int kFailure = 32002;
    static constexpr int kNoMailClient = 1;

private:
    QString m_program;
    bool m_on = false;
};

} // namespace corvanta
