#include "common/Error.h"
#include "platform/MailMessage.h"
#include "platform/MailSession.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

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

namespace {

// The header lines of the part that carries the attachment, unfolded: a line
// that starts with a blank continues the one before.
std::vector<std::string> attachmentHeaders(const std::string& text, bool unfold = true) {
    const size_t start = text.find("Content-Type: application/octet-stream");
    const size_t end = text.find("\r\n\r\n", start);
    std::vector<std::string> lines;
    size_t at = start;
    while (at < end) {
        const size_t next = text.find("\r\n", at);
        const std::string line = text.substr(at, next - at);
        if (unfold && !lines.empty() && line.starts_with(' '))
            lines.back() += line;
        else
            lines.push_back(line);
        at = next + 2;
    }
    return lines;
}

// The value of an RFC 2231 parameter given in numbered sections
// (filename*0*=UTF-8''..; filename*1*=..), percent-decoded.
std::string decodeSections(const std::string& header, const std::string& name) {
    std::string encoded;
    for (int i = 0;; ++i) {
        const std::string key = name + "*" + std::to_string(i) + "*=";
        const size_t at = header.find(key);
        if (at == std::string::npos)
            break;
        const size_t begin = at + key.size();
        encoded += header.substr(begin, header.find(';', begin) - begin);
    }
    EXPECT_TRUE(encoded.starts_with("UTF-8''")) << header;
    std::string out;
    for (size_t i = 7; i < encoded.size(); ++i) {
        if (encoded[i] == '%') {
            out += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += encoded[i];
        }
    }
    return out;
}

MailMessage messageWithAttachment(const std::string& name, const QString& file) {
    MailMessage m;
    m.recipient = "vehicles@example.org";
    m.subject = "VEHICLE|Ground|Scout";
    m.noteText = "SUBMIT VEHICLE";
    m.attachments.push_back({name, file.toStdString()});
    return m;
}

} // namespace

TEST(Mail, NonAsciiAttachmentNamesAreEncodedForMailReaders) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/tank.veh";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("foobar");
    }
    // "TL7 Späher v1 -Jörg.veh"
    const std::string name = "TL7 Sp\xC3\xA4her v1 -J\xC3\xB6rg.veh";
    const std::string text = buildMimeMessage(messageWithAttachment(name, file), "b");
    const std::vector<std::string> headers = attachmentHeaders(text);
    ASSERT_EQ(headers.size(), 3u) << text;
    EXPECT_EQ(headers[0], "Content-Type: application/octet-stream; "
                          "name=\"=?UTF-8?B?VEw3IFNww6RoZXIgdjEgLUrDtnJnLnZlaA==?=\"");
    EXPECT_EQ(headers[2], "Content-Disposition: attachment; "
                          "filename*=UTF-8''TL7%20Sp%C3%A4her%20v1%20-J%C3%B6rg.veh");
    // Plain names stay as they were.
    const std::string plain =
        buildMimeMessage(messageWithAttachment("TL7 Rover v1 -Ann.veh", file), "b");
    EXPECT_EQ(attachmentHeaders(plain)[2],
              "Content-Disposition: attachment; filename=\"TL7 Rover v1 -Ann.veh\"");

    // A long name is cut into sections and encoded words that keep every
    // line short, and reads back whole.
    std::string longName = "TL7 ";
    for (int i = 0; i < 30; ++i)
        longName += "Gro\xC3\x9F"; // "Groß"
    longName += " v1 -Ann.veh";
    const std::string longText = buildMimeMessage(messageWithAttachment(longName, file), "b");
    for (const std::string& line : attachmentHeaders(longText, false)) {
        EXPECT_LE(line.size(), 78u) << line;
        size_t at = 0;
        while ((at = line.find("=?", at)) != std::string::npos) {
            const size_t end = line.find("?=", at + 10);
            EXPECT_LE(end + 2 - at, 75u) << line;
            at = end + 2;
        }
    }
    EXPECT_EQ(decodeSections(attachmentHeaders(longText)[2], "filename"), longName);
}

TEST(Mail, AReceiptWithoutAnAddressGoesToTheLocalUser) {
    QTemporaryDir dir;
    const QString script = dir.path() + "/sendmail";
    const QString seen = dir.path() + "/seen.txt";
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\ncat > '" + seen + "'\n").toUtf8());
    }
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const std::string local =
        std::string(user->pw_name) + "@" + QSysInfo::machineHostName().toStdString();

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "Disposition-Notification-To: " + local + "\r\n"},
        {"ann@example.org", "Disposition-Notification-To: ann@example.org\r\n"},
    };
    for (const auto& [receiptTo, header] : cases) {
        SCOPED_TRACE(receiptTo);
        SendmailSession session(script);
        session.signOn();
        MailMessage m;
        m.recipient = "vehicles@example.org";
        m.subject = "VEHICLE|Ground|Scout";
        m.noteText = "SUBMIT VEHICLE";
        m.returnReceipt = true;
        m.receiptTo = receiptTo;
        session.send(m);
        QFile in(seen);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const std::string text = in.readAll().toStdString();
        EXPECT_NE(text.find("\r\n" + header), std::string::npos) << text;
    }
}
