#include "common/Error.h"
#include "platform/MailMessage.h"
#include "platform/MailSession.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvanta;

TEST(Mail, Base64) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(base64(in), out);
}

TEST(Mail, ATextOfTheDesignCannotAddHeaders) {
    MailMessage m;
    m.recipient = "x@example.org";
    m.subject = "VEHICLE|Ground\r\nBcc: everyone@example.org|Scout";
    m.noteText = "SUBMIT VEHICLE";
    const std::string text = buildMimeMessage(m, "b");
    EXPECT_EQ(text.find("\r\nBcc:"), std::string::npos);
    EXPECT_NE(text.find("Subject: VEHICLE|Ground  Bcc: everyone@example.org|Scout\r\n"),
              std::string::npos);
}

TEST(Mail, SendmailGetsTheWholeMessageOnItsInput) {
    QTemporaryDir dir;
    const QString script = dir.path() + "/sendmail";
    const QString seen = dir.path() + "/seen.txt";
    const QString args = dir.path() + "/args.txt";
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\necho \"$@\" > '" + args + "'\ncat > '" + seen + "'\n").toUtf8());
    }
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString attachment = dir.path() + "/tank.veh";
    {
        QFile f(attachment);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("foobar");
    }
    SendmailSession session(script);
    session.signOn();
    MailMessage m;
    m.recipient = "vehicles@example.org";
    m.subject = "VEHICLE|Ground|Scout";
    m.noteText = "SUBMIT VEHICLE";
    m.attachments.push_back({"TL7 Rover v1 -Ann.veh", attachment.toStdString()});
    session.send(m);
    QFile in(seen);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const std::string text = in.readAll().toStdString();
    EXPECT_EQ(text.rfind("To: vehicles@example.org\r\n", 0), 0u);
    EXPECT_NE(text.find("filename=\"TL7 Rover v1 -Ann.veh\""), std::string::npos);
    EXPECT_NE(text.find("Zm9vYmFy"), std::string::npos);
    QFile a(args);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll().trimmed(), "-t -i");
}

TEST(Mail, NoMailClientIsItsOwnFailure) {
    SendmailSession session("/no/such/sendmail");
    try {
        session.signOn();
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), SendmailSession::kNoMailClient);
    }
}
