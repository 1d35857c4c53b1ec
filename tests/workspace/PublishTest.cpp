/*
 * Tests the window's publish(): the checks that stop it before any mail call, the message it
 * builds and its reaction to mail errors. The fixture replaces makeMailSession, so publish() talks
 * either to FakeMail, which records calls and the last message, or to the real SendmailSession
 * running a stub script that writes the message to a file. Message boxes are announced to script
 * before the call that raises them and read back from it afterwards. Apart from the untitled case,
 * tests save a filled design first, because publish() refuses one without a file.
 */
#include "MainWindowFixture.h"

#include "common/Error.h"
#include "platform/MailSession.h"
#include "support/FakeDesktop.h"
#include "support/ParsedMail.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

using namespace corvanta;
using corvanta::testing::MainWindowTest;

namespace {

// A mail layer that records what it is asked to do.
struct FakeMail : MailSession {
    // The record is static because publish() gets its session from a factory and the tests never
    // hold the object. It therefore outlives each session and has to be cleared between tests.
    static inline std::vector<std::string> calls;
    static inline MailMessage sent;
    static inline int failOnSend = 0;
    void signOn() override { calls.push_back("signOn"); }
    void send(const MailMessage& m) override {
        calls.push_back("send");
        // The call is already recorded when this throws, but sent is not yet assigned, so it still
        // holds the last message that went through.
        if (failOnSend)
            throw Error(failOnSend, "mail failure");
        sent = m;
    }
    void signOff() override { calls.push_back("signOff"); }
};

class PublishTest : public MainWindowTest {
protected:
    void SetUp() override {
        // The base fixture has to be ready first, since the steps below work on its window.
        MainWindowTest::SetUp();
        open();
        FakeMail::calls.clear();
        FakeMail::failOnSend = 0;
        window->makeMailSession = [] { return std::make_unique<FakeMail>(); };
        Settings().PublishEmail = "vehicles@example.org";
    }
    // A saved design with every field the publish needs.
    void saveFilledDesign() {
        Component& body = component("1_");
        body.set("NickName", Value("Rover"));
        body.set("Author", Value("Ann"));
        body.set("Category", Value("Ground"));
        body.set("SubCategory", Value("Scout"));
        // The answer to the file dialog must be queued before saveAs() asks for it.
        script.expectSaveFile(path("rover.veh").toStdString());
        ASSERT_TRUE(window->saveAs());
    }
    // The real mail layer, with a sendmail that keeps what it is given.
    void useStubSendmail() {
        const QString sendmail = path("sendmail");
        QFile f(sendmail);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script copies its standard input, the finished message, to sent.eml. The path is in
        // single quotes so that blanks in it do not split it.
        f.write(("#!/bin/sh\ncat > '" + path("sent.eml") + "'\n").toUtf8());
        // Closing flushes the script to disk before anything tries to run it.
        f.close();
        QFile::setPermissions(sendmail, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // The path is captured by value because the factory is called after this function has
        // returned.
        window->makeMailSession = [sendmail] {
            return std::make_unique<SendmailSession>(sendmail);
        };
        QFile::remove(path("sent.eml"));
    }
    std::string sentMessage() {
        QFile sent(path("sent.eml"));
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. If no message was written, the test fails here and goes on with an empty string.
        EXPECT_TRUE(sent.open(QIODevice::ReadOnly));
        return sent.readAll().toStdString();
    }
    void writePicture(const QString& name, int bytes) {
        QDir().mkpath(path("images"));
        QFile f(path("images/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The bytes are no real image; the tests depend only on the size of the file.
        f.write(QByteArray(bytes, 'p'));
    }
};

} // namespace

TEST_F(PublishTest, AnUntitledDesignMustBeSavedFirst) {
    script.expectMessage(MsgResult::Ok);
    window->publish();
    EXPECT_EQ(script.messages(),
              std::vector<std::string>{"You must save the Vehicle before it can be published."});
    EXPECT_TRUE(FakeMail::calls.empty());
}

TEST_F(PublishTest, TheFieldsOfTheOptionsDialogAreNeeded) {
    saveFilledDesign();
    // The four named fields are all filled, so it is the zero version alone that makes publish()
    // refuse.
    component("1_").set("Version", Value(0.0f));
    script.expectMessage(MsgResult::Ok);
    window->publish();
    ASSERT_EQ(script.messages().size(), 1u);
    // rfind() with position 0 can match only at the start, so this tests for a prefix and leaves
    // the rest of the message open.
    EXPECT_EQ(script.messages()[0].rfind("You must fill in the 'Name', 'Category', 'SubCategory' "
                                         "and 'Author' fields",
                                         0),
              0u);
    EXPECT_TRUE(FakeMail::calls.empty());
}

TEST_F(PublishTest, SendsTheSavedFileAndASmallPicture) {
    saveFilledDesign();
    // 25000 bytes is the largest size still sent; 25001 below is left out.
    writePicture("small.png", 25000);
    component("1_").set("VehicleImageFileName", Value("small.png"));
    window->publish();
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(FakeMail::calls, (std::vector<std::string>{"signOn", "send", "signOff"}));
    EXPECT_EQ(window->mailSessionState, "off");
    const MailMessage& m = FakeMail::sent;
    EXPECT_EQ(m.recipient, "vehicles@example.org");
    EXPECT_EQ(m.subject, "VEHICLE|Ground|Scout");
    EXPECT_EQ(m.noteText, "SUBMIT VEHICLE");
    EXPECT_TRUE(m.returnReceipt);
    // The version is read from the component, since this test never sets it. Both attachments
    // share this base name, and the picture is sent as .jpg although its file is small.png.
    const std::string base = "TL7 Rover v" + component("1_").get("Version").toString() + " -Ann";
    ASSERT_EQ(m.attachments.size(), 2u);
    EXPECT_EQ(m.attachments[0].name, base + ".veh");
    EXPECT_EQ(m.attachments[0].path, path("rover.veh").toStdString());
    EXPECT_EQ(m.attachments[1].name, base + ".jpg");

    // One byte more and the picture stays at home, without a word.
    writePicture("big.png", 25001);
    component("1_").set("VehicleImageFileName", Value("big.png"));
    window->publish();
    EXPECT_EQ(FakeMail::sent.attachments.size(), 1u);
    // A picture name that leaves the images folder is not sent either.
    component("1_").set("VehicleImageFileName", Value("../rover.veh"));
    window->publish();
    EXPECT_EQ(FakeMail::sent.attachments.size(), 1u);
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(PublishTest, MailFailuresFollowTheirNumbers) {
    saveFilledDesign();
    // No session: the first message, and the session is left as it is.
    FakeMail::failOnSend = 32053;
    script.expectMessage(MsgResult::Ok);
    window->publish();
    EXPECT_EQ(script.messages().back(), "Could not establish a MAPI session. Check that you are "
                                        "currently logged into your internet service provider.");
    // The last call is "send", so no sign-off followed the failure, and the session state stays
    // "on".
    EXPECT_EQ(FakeMail::calls.back(), "send");
    EXPECT_EQ(window->mailSessionState, "on");
    // A refusal of the mail system: no message box, but a warning, and sign-off.
    FakeMail::failOnSend = 32002;
    window->publish();
    // The messages are not reset between the steps, so a count of 1 means that this failure added
    // no box to the first one.
    EXPECT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(window->warningsPanel->text().startsWith("Error in mnuPublish_Click:  32002"));
    EXPECT_EQ(FakeMail::calls.back(), "signOff");
    // No mail client at all: the second message.
    FakeMail::failOnSend = SendmailSession::kNoMailClient;
    script.expectMessage(MsgResult::Ok);
    window->publish();
    EXPECT_EQ(script.messages().back(), "Could not establish a MAPI session. The 'publish' "
                                        "feature requires that you have a MAPI enabled email "
                                        "client installed.");
}

TEST_F(PublishTest, ThePublishAddressMustBeOneAddress) {
    saveFilledDesign();
    for (const std::string address :
         {"", "   ", "vehicles@example.org, other@example.org",
          "vehicles@example.org;other@example.org", "vehicles@example.org other@example.org"}) {
        SCOPED_TRACE(address);
        Settings().PublishEmail = address;
        FakeMail::calls.clear();
        // Drops the message of the previous address; otherwise the comparison with a single
        // message would fail from the second pass on.
        script.reset();
        script.expectMessage(MsgResult::Ok);
        window->publish();
        EXPECT_EQ(script.messages(),
                  std::vector<std::string>{"You must enter one e-mail address under 'Default "
                                           "Publish Email Address' in the Configure dialog "
                                           "before you can publish this vehicle."});
        EXPECT_TRUE(FakeMail::calls.empty());
    }
    // Blanks around the one address do no harm.
    Settings().PublishEmail = " vehicles@example.org ";
    script.reset();
    window->publish();
    EXPECT_TRUE(script.messages().empty());
    // The blanks are trimmed before the address reaches the message.
    EXPECT_EQ(FakeMail::sent.recipient, "vehicles@example.org");
}

TEST_F(PublishTest, AReturnReceiptIsAskedForTheAuthorOrTheLocalUser) {
    useStubSendmail();
    saveFilledDesign();
    // An address the environment happens to hold is not the author's.
    corvanta::testing::ScopedEnv env;
    env.set("EMAIL", "someone.else@example.org");

    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    // The fallback when the author's address is empty: the login name of the user running the
    // test, "@" and the host name. The value of EMAIL must not appear in its place.
    const std::string localUser =
        std::string(user->pw_name) + "@" + QSysInfo::machineHostName().toStdString();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ann@example.org", "ann@example.org"},
        {"", localUser},
    };
    for (const auto& [authorEmail, receiptTo] : cases) {
        SCOPED_TRACE(authorEmail);
        Settings().AuthorEmail = authorEmail;
        // Removes the message of the previous pass, so a publish() that sent nothing cannot pass
        // on the old file.
        QFile::remove(path("sent.eml"));
        window->publish();
        EXPECT_TRUE(script.messages().empty());
        // The line breaks on both sides are part of the search, so the header must fill a whole
        // line and a longer address would not match.
        EXPECT_NE(sentMessage().find("\r\nDisposition-Notification-To: " + receiptTo + "\r\n"),
                  std::string::npos);
    }
}

// Long names of the design reach the mail system in header lines it takes,
// and the recipient reads them as they are.
TEST_F(PublishTest, LongNamesAreSentInHeaderLinesWithinTheStandard) {
    useStubSendmail();
    // Repeats the piece until the text has at least the given length, so it can overshoot: "Heavy
    // Walker " has 13 characters, and 54 copies make 702 for a length of 700.
    auto repeated = [](const std::string& piece, std::size_t length) {
        std::string out;
        while (out.size() < length)
            out += piece;
        return out;
    };
    const std::string nick = repeated("Heavy Walker ", 700) + "Mk II";
    const std::string author = repeated("Ann Smith ", 400) + "Jr";
    const std::string category = repeated("Ground-", 1200);
    // Ends in a blank, unlike nick and author with their suffixes, so the decoded subject must
    // keep a trailing blank too.
    const std::string subCategory = repeated("Scout Walker ", 300);
    saveFilledDesign();
    Component& body = component("1_");
    body.set("NickName", Value(nick));
    body.set("Author", Value(author));
    body.set("Category", Value(category));
    body.set("SubCategory", Value(subCategory));
    window->publish();
    EXPECT_TRUE(script.messages().empty());
    EXPECT_FALSE(window->warningsPanel->text().contains("mnuPublish"));

    const corvanta::testing::ParsedMail mail = corvanta::testing::parseMail(sentMessage());
    // Gathers the header lines of the message and of its parts, which are held to 78 characters.
    // All lines, the bodies included, must stay within 998.
    std::vector<std::string> headerLines = mail.headers.lines;
    for (const auto& part : mail.parts)
        headerLines.insert(headerLines.end(), part.lines.begin(), part.lines.end());
    for (const std::string& line : headerLines)
        EXPECT_LE(line.size(), 78u) << line;
    for (const std::string& line : mail.lines)
        EXPECT_LE(line.size(), 998u);
    EXPECT_EQ(mail.headers.field("To"), "vehicles@example.org");
    EXPECT_EQ(corvanta::testing::decodeEncodedWords(mail.headers.field("Subject")),
              "VEHICLE|" + category + "|" + subCategory);
    // No picture is set, so there are two parts, and the second is the design file. Its full name
    // must survive in both the Content-Type and the Content-Disposition header.
    ASSERT_EQ(mail.parts.size(), 2u);
    const std::string name =
        "TL7 " + nick + " v" + body.get("Version").toString() + " -" + author + ".veh";
    EXPECT_EQ(corvanta::testing::parameter(mail.parts[1].field("Content-Type"), "name"), name);
    EXPECT_EQ(corvanta::testing::parameter(mail.parts[1].field("Content-Disposition"), "filename"),
              name);

    // An address no header line can hold is not sent broken, and the user
    // is told.
    Settings().AuthorEmail = std::string(1000, 'a') + "@example.org";
    // With the earlier message gone, a missing file afterwards proves that nothing was handed to
    // sendmail.
    QFile::remove(path("sent.eml"));
    window->publish();
    EXPECT_FALSE(QFile::exists(path("sent.eml")));
    EXPECT_TRUE(window->warningsPanel->text().startsWith("Error in mnuPublish_Click:  32025"));
    EXPECT_EQ(window->mailSessionState, "off");
}
