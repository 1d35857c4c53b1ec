/*
 * Checks how a MailMessage becomes mail text and how that text reaches the mail program. Most
 * tests call buildMimeMessage directly and examine the returned string, either by plain searches
 * or by parsing it back and comparing it with what went in. The tests that send use a
 * SendmailSession on a small shell script in a temporary directory, which stores its input in a
 * file, so no mail leaves the machine. They sign on first, then send, then read that file.
 * Failures are expected as a thrown Error and told apart by its number.
 */
#include "common/Error.h"
#include "platform/MailMessage.h"
#include "platform/MailSession.h"
#include "support/FakeDesktop.h"
#include "support/ParsedMail.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using namespace corvanta;

// The inputs cover each padding case: one byte left over gives two equals signs, two give one, and
// a full group of three gives none. Empty input must stay empty.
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
    // CR and LF each become one blank, hence the two blanks before "Bcc:". The words stay in the
    // subject, but no longer start a line of their own.
    EXPECT_NE(text.find("Subject: VEHICLE|Ground  Bcc: everyone@example.org|Scout\r\n"),
              std::string::npos);
}

TEST(Mail, SendmailGetsTheWholeMessageOnItsInput) {
    QTemporaryDir dir;
    const QString script = dir.path() + "/sendmail";
    const QString seen = dir.path() + "/seen.txt";
    const QString args = dir.path() + "/args.txt";
    {
        // The block closes the file, so the script is flushed to disk before the session runs it.
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\necho \"$@\" > '" + args + "'\ncat > '" + seen + "'\n").toUtf8());
    }
    // A newly written file is not executable. The owner also needs read permission, since the
    // shell has to read the script to run it.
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
    // The first value is the name the receiver sees, the second the file on disk. They differ
    // here, so the check for the file name below shows that the path does not leak into the mail.
    m.attachments.push_back({"TL7 Rover v1 -Ann.veh", attachment.toStdString()});
    session.send(m);
    // Reading straight after send relies on send returning only once the script has written its
    // input out.
    QFile in(seen);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const std::string text = in.readAll().toStdString();
    // With a start position of 0, rfind can match only at index 0, so this demands that the text
    // begins with the To line.
    EXPECT_EQ(text.rfind("To: vehicles@example.org\r\n", 0), 0u);
    EXPECT_NE(text.find("filename=\"TL7 Rover v1 -Ann.veh\""), std::string::npos);
    // The six bytes "foobar" of the attachment in base64.
    EXPECT_NE(text.find("Zm9vYmFy"), std::string::npos);
    QFile a(args);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    // With -t, sendmail takes the recipients from the headers, so none stand on the command line.
    // With -i, a line holding a single dot does not end the message. The trim removes the newline
    // that echo adds.
    EXPECT_EQ(a.readAll().trimmed(), "-t -i");
}

TEST(Mail, NoMailClientIsItsOwnFailure) {
    SendmailSession session("/no/such/sendmail");
    try {
        session.signOn();
        // Reached only if signOn returns normally, which would hide the missing program until a
        // later step.
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), SendmailSession::kNoMailClient);
    }
}

namespace {

// The header lines of the part that carries the attachment, unfolded: a line
// that starts with a blank continues the one before.
std::vector<std::string> attachmentHeaders(const std::string& text, bool unfold = true) {
    // The part's headers are read from its Content-Type line up to the blank line, so that header
    // has to come first in the part. Text without such a part gives an empty list.
    const size_t start = text.find("Content-Type: application/octet-stream");
    const size_t end = text.find("\r\n\r\n", start);
    std::vector<std::string> lines;
    size_t at = start;
    while (at < end) {
        const size_t next = text.find("\r\n", at);
        const std::string line = text.substr(at, next - at);
        // Only the line break is dropped in unfolding; the leading blank stays as the separator
        // between the pieces.
        if (unfold && !lines.empty() && line.starts_with(' '))
            lines.back() += line;
        else
            lines.push_back(line);
        at = next + 2;
    }
    return lines;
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
    // Stops the test before the indexing below if a header is missing or a continuation line was
    // not joined.
    ASSERT_EQ(headers.size(), 3u) << text;
    EXPECT_EQ(headers[0], "Content-Type: application/octet-stream; "
                          "name=\"=?UTF-8?B?VEw3IFNww6RoZXIgdjEgLUrDtnJnLnZlaA==?=\"");
    // The same name is written in two ways: an encoded word in Content-Type, and here the extended
    // parameter form with charset and percent-encoded bytes, so a blank becomes %20 and "ä"
    // %C3%A4.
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
    // Each round adds five bytes, as "ß" takes two, so the whole name has 4 + 150 + 12 = 166 bytes
    // and cannot fit on one line of 78.
    for (int i = 0; i < 30; ++i)
        longName += "Gro\xC3\x9F"; // "Groß"
    longName += " v1 -Ann.veh";
    const std::string longText = buildMimeMessage(messageWithAttachment(longName, file), "b");
    // Folded lines are measured as they are sent, so they must not be joined first.
    for (const std::string& line : attachmentHeaders(longText, false)) {
        EXPECT_LE(line.size(), 78u) << line;
        size_t at = 0;
        while ((at = line.find("=?", at)) != std::string::npos) {
            // The search for the end starts behind the ten characters of "=?UTF-8?B?". The length
            // compared with 75 includes the markers at both ends.
            const size_t end = line.find("?=", at + 10);
            EXPECT_LE(end + 2 - at, 75u) << line;
            at = end + 2;
        }
    }
    const std::string disposition = attachmentHeaders(longText)[2];
    // Section 0 of a split parameter; the second star marks it as percent-encoded, and the charset
    // is named in this section.
    EXPECT_NE(disposition.find("filename*0*=UTF-8''"), std::string::npos);
    EXPECT_EQ(corvanta::testing::parameter(disposition, "filename"), longName);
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
    // The expected address is built from the real user ID of the test process. An account without
    // a passwd entry gives null, and the test stops there.
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const std::string local =
        std::string(user->pw_name) + "@" + QSysInfo::machineHostName().toStdString();

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "Disposition-Notification-To: " + local + "\r\n"},
        {"ann@example.org", "Disposition-Notification-To: ann@example.org\r\n"},
    };
    // The script truncates its output file at each run, so every case reads only its own message.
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
        // The line breaks on both sides make this match a whole header line, so nothing may follow
        // the address.
        EXPECT_NE(text.find("\r\n" + header), std::string::npos) << text;
    }
}

namespace {

// The piece over and over, until the text has at least `length` bytes.
std::string repeated(const std::string& piece, std::size_t length) {
    std::string out;
    while (out.size() < length)
        out += piece;
    return out;
}

// Whether these bytes are whole UTF-8 characters.
bool wholeUtf8(const std::string& bytes) {
    return QString::fromUtf8(bytes).toUtf8().toStdString() == bytes;
}

} // namespace

// RFC 5322: no line over 998 octets, header lines within 78 where they can
// be, folded (or in encoded words) so that a reader shows the texts given.
TEST(Mail, HeaderLinesKeepWithinTheStandardAndReadBackAsGiven) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/tank.veh";
    // 5000 bytes make 6668 base64 characters, so the limit of 998 also tests that the attachment's
    // body is broken into lines.
    corvanta::testing::writeFile(file, std::string(5000, 'v'));
    // A 254-character address, the longest mail systems take.
    const std::string label = std::string(62, 'd') + ".";
    // 64 + 1 + 63 + 63 + 51 + 12 = 254.
    const std::string longAddress =
        std::string(64, 'a') + "@" + label + label + std::string(51, 'd') + ".example.org";
    ASSERT_EQ(longAddress.size(), 254u);
    // 1115 bytes in all, more than even the hard limit of 998 allows on one line.
    const std::string longName =
        "TL7 " + repeated("Heavy Walker ", 700) + " v1 -" + repeated("Ann Smith ", 400) + ".veh";
    struct Case {
        const char* what;
        std::string recipient, subject, receiptTo;
        std::vector<std::string> names; // of the attachments
        // Whether the subject must hold encoded words. Plain text with blanks can be folded at
        // them; a run longer than a line, non-ASCII text, or text that already looks like an
        // encoded word cannot go out as it is.
        bool subjectEncoded;
        bool longToLine = false; // the address alone is longer than 78
    } cases[] = {
        {"long subject with blanks",
         "vehicles@example.org",
         "VEHICLE|" + repeated("Ground Vehicles ", 1200) + "|Scout",
         "ann@example.org",
         {"TL7 Rover v1 -Ann.veh"},
         false},
        {"long run without blanks",
         "vehicles@example.org",
         "VEHICLE|" + repeated("Ground-", 1200) + "|Scout\tCar",
         "ann@example.org",
         {"TL7 Rover v1 -Ann.veh"},
         true},
        {"non-ASCII",
         "vehicles@example.org",
         "VEHICLE|Gel\u00e4nde|" + repeated("Sp\u00e4her \u6226\u8eca\U0001F697", 600),
         "ann@example.org",
         {"TL7 Sp\u00e4her v1 -J\u00f6rg.veh"},
         true},
        {"text that reads as an encoded word",
         "vehicles@example.org",
         "VEHICLE|=?UTF-8?B?QQ==?=|Scout",
         "ann@example.org",
         {"=?UTF-8?B?QQ==?=.veh"},
         true},
        {"long attachment names",
         "vehicles@example.org",
         "VEHICLE|Ground|Scout",
         "ann@example.org",
         {longName, "TL7 " + repeated("Rover-", 300) + ".jpg"},
         false},
        {"long addresses",
         longAddress,
         "VEHICLE|Ground|Scout",
         repeated("Ann Smith ", 600) + "<ann@example.org>",
         {"TL7 Rover v1 -Ann.veh"},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MailMessage m;
        m.recipient = c.recipient;
        m.subject = c.subject;
        m.noteText = "SUBMIT VEHICLE";
        m.returnReceipt = true;
        m.receiptTo = c.receiptTo;
        for (const std::string& name : c.names)
            m.attachments.push_back({name, file.toStdString()});
        // A boundary of 45 characters, unlike the short "b" elsewhere, so the header line that
        // carries it is tested against the limit too.
        const std::string text =
            buildMimeMessage(m, "corvanta-0f8fad5b-d9cb-469f-a165-70867728950e");
        const corvanta::testing::ParsedMail mail = corvanta::testing::parseMail(text);

        for (const std::string& line : mail.lines)
            EXPECT_LE(line.size(), 998u) << line.substr(0, 100);
        std::vector<std::string> headerLines = mail.headers.lines;
        for (const auto& part : mail.parts)
            headerLines.insert(headerLines.end(), part.lines.begin(), part.lines.end());
        for (const std::string& line : headerLines) {
            // The long address has no blank to fold at, so its line of 258 characters must stay in
            // one piece.
            if (c.longToLine && line.starts_with("To: "))
                EXPECT_EQ(line, "To: " + longAddress);
            else
                EXPECT_LE(line.size(), 78u) << line;
            // Group 1 is the base64 payload. Only words in B encoding match.
            static const std::regex word(R"(=\?[^?\s]+\?[Bb]\?([^?\s]*)\?=)");
            for (auto it = std::sregex_iterator(line.begin(), line.end(), word);
                 it != std::sregex_iterator(); ++it) {
                EXPECT_LE(it->length(), 75) << line;
                const std::string decoded =
                    QByteArray::fromBase64(QByteArray::fromStdString((*it)[1])).toStdString();
                // Each word has to decode to whole characters by itself, as readers decode words
                // one at a time. A split between the two bytes of "ä" fails here.
                EXPECT_TRUE(wholeUtf8(decoded)) << line;
            }
        }

        // Nothing added, nothing lost.
        EXPECT_EQ(mail.headers.names(),
                  (std::vector<std::string>{"To", "Subject", "Disposition-Notification-To",
                                            "MIME-Version", "Content-Type"}));
        EXPECT_EQ(mail.headers.field("To"), c.recipient);
        const std::string subject = mail.headers.field("Subject");
        // Looks at the subject before decoding, so needless encoding fails as much as missing
        // encoding.
        EXPECT_EQ(subject.find("=?") != std::string::npos, c.subjectEncoded);
        EXPECT_EQ(corvanta::testing::decodeEncodedWords(subject), c.subject);
        EXPECT_EQ(mail.headers.field("Disposition-Notification-To"), c.receiptTo);
        // One part for the note plus one for each attachment. Stopping here on a wrong count
        // protects the indexing below.
        ASSERT_EQ(mail.parts.size(), c.names.size() + 1);
        EXPECT_EQ(mail.parts[0].field("Content-Type"), "text/plain; charset=UTF-8");
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            // Part 0 is the note, so attachment i is part i + 1.
            const auto& part = mail.parts[i + 1];
            EXPECT_EQ(part.names(),
                      (std::vector<std::string>{"Content-Type", "Content-Transfer-Encoding",
                                                "Content-Disposition"}));
            EXPECT_EQ(corvanta::testing::parameter(part.field("Content-Type"), "name"), c.names[i]);
            EXPECT_EQ(corvanta::testing::parameter(part.field("Content-Disposition"), "filename"),
                      c.names[i]);
        }
    }
}

// No line may hold an address of more than 998 characters, and an address
// cannot be folded: such a message is refused, not sent broken.
TEST(Mail, AnAddressNoLineCanHoldIsRefused) {
    for (const bool receipt : {false, true}) {
        SCOPED_TRACE(receipt ? "receipt" : "recipient");
        MailMessage m;
        // 990 + 12 = 1002 characters, too long even before the header's name is added.
        const std::string address = std::string(990, 'a') + "@example.org";
        // Only one header is at fault in each round: the receipt round has a short recipient, and
        // the recipient round asks for no receipt, although receiptTo is set.
        m.recipient = receipt ? "vehicles@example.org" : address;
        m.subject = "VEHICLE|Ground|Scout";
        m.returnReceipt = receipt;
        m.receiptTo = address;
        try {
            buildMimeMessage(m, "b");
            ADD_FAILURE() << "no failure";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 32025);
        }
    }
}
