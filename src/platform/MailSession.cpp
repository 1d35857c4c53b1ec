#include "MailSession.h"

#include "common/Error.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

namespace corvanta {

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
    const std::string text = buildMimeMessage(message, boundary);
    QProcess mail;
    mail.start(m_program, {"-t", "-i"});
    if (!mail.waitForStarted(5000))
        throw Error(kNoMailClient, "The mail client did not start");
    mail.write(text.data(), static_cast<qint64>(text.size()));
    mail.closeWriteChannel();
    if (!mail.waitForFinished(30000) || mail.exitStatus() != QProcess::NormalExit ||
        mail.exitCode() != 0) {
        mail.kill();
        throw Error(kFailure, "The mail system did not accept the message");
    }
}

void SendmailSession::signOff() { m_on = false; }

} // namespace corvanta
