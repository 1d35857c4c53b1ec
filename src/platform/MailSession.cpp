/*
 * Delivers a message by piping its MIME text into a sendmail process and judging success by how
 * that process ends. signOn settles which program to run and sets the flag that send insists on;
 * signOff clears only the flag, so the program found is kept for the next signOn. Nothing stays
 * open between calls, as each send starts a process of its own.
 */
#include "MailSession.h"

#include "common/Error.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUuid>

#include <pwd.h>
#include <unistd.h>

namespace corvanta {

std::string localSenderAddress() {
    std::string login;
    // getpwuid gives null for a user id without an account entry; the environment then supplies
    // the name.
    if (const passwd* user = getpwuid(getuid()); user && user->pw_name)
        login = user->pw_name;
    if (login.empty())
        login = qEnvironmentVariable("LOGNAME", qEnvironmentVariable("USER")).toStdString();
    if (login.empty())
        return {};
    const std::string host = QSysInfo::machineHostName().toStdString();
    return host.empty() ? login : login + "@" + host;
}

SendmailSession::SendmailSession(QString program) : m_program(std::move(program)) {}

void SendmailSession::signOn() {
    if (m_program.isEmpty()) {
        m_program = QStandardPaths::findExecutable("sendmail");
        for (const char* candidate : {"/usr/sbin/sendmail", "/usr/lib/sendmail"})
            if (m_program.isEmpty() && QFileInfo(candidate).isExecutable())
                m_program = candidate;
    }
    if (m_program.isEmpty() || !QFileInfo(m_program).isExecutable())
        throw Error(kNoMailClient, "No mail client");
    m_on = true;
}

void SendmailSession::send(const MailMessage& message) {
    if (!m_on)
        throw Error(kNoSession, "Not signed on");
    const std::string boundary =
        "corvanta-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    MailMessage sent = message;
    // buildMimeMessage leaves the receipt header out when receiptTo is empty, so the address is
    // filled in first, on a copy.
    if (sent.returnReceipt && sent.receiptTo.empty())
        sent.receiptTo = localSenderAddress();
    const std::string text = buildMimeMessage(sent, boundary);
    QProcess mail;
    mail.start(m_program, {"-t", "-i"});
    if (!mail.waitForStarted(5000))
        throw Error(kNoMailClient, "The mail client did not start");
    mail.write(text.data(), static_cast<qint64>(text.size()));
    // sendmail reads up to the end of its input; left open, it would wait until the 30 seconds run
    // out.
    mail.closeWriteChannel();
    if (!mail.waitForFinished(30000) || mail.exitStatus() != QProcess::NormalExit ||
        mail.exitCode() != 0) {
        mail.kill();
        throw Error(kFailure, "The mail system did not accept the message");
    }
}

void SendmailSession::signOff() { m_on = false; }

} // namespace corvanta
