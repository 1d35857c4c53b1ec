/*
 * Exercises the dialog layer with scripted answers in place of a user. A test queues answers, the
 * calling code uses the ordinary dialog methods, and the script hands the answers out while
 * logging the calls. A call with no fitting answer is backed out of and flagged, so a test can
 * check both flagged calls and leftover answers. Callers reach the current instance through
 * dialogs(), which setDialogs() or a scoped install switches. The filter parser tested at the end
 * stands alone.
 */
#include "platform/ScriptedDialogs.h"
#include "platform/Dialogs.h"

#include <gtest/gtest.h>

namespace corvanta {
namespace {

TEST(ScriptedDialogs, AnswersFromEachQueueInOrderAndRecordsEveryCall) {
    ScriptedDialogs script;
    // Answers wait in separate queues by kind of dialog. The first message gets Yes and the second
    // Cancel, although an input and an open dialog are answered between them.
    script.expectMessage(MsgResult::Yes);
    script.expectMessage(MsgResult::Cancel);
    script.expectInput("New name");
    // An empty answer is a scripted cancel. It counts as expected, unlike the same result from an
    // empty queue.
    script.expectInput(std::nullopt);
    script.expectOpenFile("/data/a.veh");
    script.expectSaveFile(std::nullopt);

    EXPECT_EQ(script.messageBox("Save changes to current vehicle?", MsgButtons::YesNoCancel,
                                MsgIcon::Question),
              MsgResult::Yes);
    EXPECT_EQ(script.inputBox("Name:", "Rename", "Old"), std::optional<std::string>("New name"));
    FileDialogRequest open;
    open.initialDir = "/data";
    open.filter = "Vehicle files (*.veh)|*.veh|All files (*.*)|*.*";
    EXPECT_EQ(script.openFile(open), std::optional<std::string>("/data/a.veh"));
    EXPECT_EQ(script.messageBox("Overwrite?", MsgButtons::OkCancel, MsgIcon::Exclamation, "Save"),
              MsgResult::Cancel);
    EXPECT_EQ(script.inputBox("Again:"), std::nullopt);
    FileDialogRequest save;
    save.defaultExt = ".veh";
    EXPECT_EQ(script.saveFile(save), std::nullopt);

    // The two checks cover opposite mistakes: a dialog shown without a scripted answer, and a
    // scripted answer whose dialog was not shown.
    EXPECT_TRUE(script.unexpectedCalls().empty());
    EXPECT_EQ(script.unusedAnswers(), 0u);

    // The log is one list in call order across the kinds, so index 3 is the second message and
    // index 5 the save dialog. The size must hold before the entries are indexed.
    const auto& calls = script.calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, DialogKind::Message);
    EXPECT_EQ(calls[0].text, "Save changes to current vehicle?");
    EXPECT_EQ(calls[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(calls[0].icon, MsgIcon::Question);
    EXPECT_EQ(calls[0].title, "");
    EXPECT_EQ(calls[1].kind, DialogKind::Input);
    EXPECT_EQ(calls[1].text, "Name:");
    EXPECT_EQ(calls[1].title, "Rename");
    EXPECT_EQ(calls[1].defaultText, "Old");
    EXPECT_EQ(calls[2].kind, DialogKind::OpenFile);
    EXPECT_EQ(calls[2].request.initialDir, "/data");
    EXPECT_EQ(calls[2].request.filter, open.filter);
    EXPECT_EQ(calls[3].title, "Save");
    EXPECT_EQ(calls[3].result, MsgResult::Cancel);
    EXPECT_EQ(calls[5].kind, DialogKind::SaveFile);
    EXPECT_EQ(calls[5].request.defaultExt, ".veh");

    EXPECT_EQ(script.messages(),
              (std::vector<std::string>{"Save changes to current vehicle?", "Overwrite?"}));
    EXPECT_EQ(script.callsOf(DialogKind::Input).size(), 2u);
}

struct CancelLikeCase {
    MsgButtons buttons;
    MsgResult expected;
};

TEST(ScriptedDialogs, UnqueuedMessageIsUnexpectedAndAnsweredCancelLike) {
    // Cancel is the answer where the box offers it. The other sets fall back to their sole or
    // declining button: Ok, No and Abort.
    const CancelLikeCase cases[] = {
        {MsgButtons::Ok, MsgResult::Ok},
        {MsgButtons::OkCancel, MsgResult::Cancel},
        {MsgButtons::YesNo, MsgResult::No},
        {MsgButtons::YesNoCancel, MsgResult::Cancel},
        {MsgButtons::RetryCancel, MsgResult::Cancel},
        {MsgButtons::AbortRetryIgnore, MsgResult::Abort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.buttons));
        ScriptedDialogs script;
        EXPECT_EQ(script.messageBox("Question", c.buttons), c.expected);
        ASSERT_EQ(script.unexpectedCalls().size(), 1u);
        EXPECT_EQ(script.unexpectedCalls()[0].text, "Question");
        EXPECT_EQ(script.unexpectedCalls()[0].result, c.expected);
    }
}

TEST(ScriptedDialogs, UnqueuedInputsAndFilesAreUnexpectedAndCancelled) {
    ScriptedDialogs script;
    script.expectSaveFile("/tmp/x.veh"); // a save answer must not serve an open dialog
    EXPECT_EQ(script.inputBox("Name:"), std::nullopt);
    EXPECT_EQ(script.openFile({}), std::nullopt);

    const auto unexpected = script.unexpectedCalls();
    ASSERT_EQ(unexpected.size(), 2u);
    EXPECT_EQ(unexpected[0].kind, DialogKind::Input);
    EXPECT_EQ(unexpected[1].kind, DialogKind::OpenFile);
    EXPECT_EQ(script.unusedAnswers(), 1u);
}

TEST(ScriptedDialogs, QueuedAnswerTheBoxDoesNotOfferIsUnexpected) {
    ScriptedDialogs script;
    script.expectMessage(MsgResult::Yes);
    script.expectMessage(MsgResult::No);
    // The first answer is used up by the mismatch, not kept for a later box.
    EXPECT_EQ(script.messageBox("Delete?", MsgButtons::OkCancel), MsgResult::Cancel);
    // Getting No here shows that the mismatched Yes was dropped: this box offers Yes and would
    // have taken it had it stayed in the queue.
    EXPECT_EQ(script.messageBox("Sure?", MsgButtons::YesNo), MsgResult::No);

    const auto unexpected = script.unexpectedCalls();
    ASSERT_EQ(unexpected.size(), 1u);
    EXPECT_EQ(unexpected[0].text, "Delete?");
    EXPECT_NE(unexpected[0].problem.find("Yes"), std::string::npos);
}

TEST(ScriptedDialogs, ScopedInstallRestoresThePreviousInstance) {
    ScriptedDialogs outer;
    ScriptedDialogs inner;
    {
        ScriptedDialogs::ScopedInstall installOuter(outer);
        EXPECT_EQ(&dialogs(), &outer);
        {
            ScriptedDialogs::ScopedInstall installInner(inner);
            EXPECT_EQ(&dialogs(), &inner);
            dialogs().messageBox("to inner");
        }
        EXPECT_EQ(&dialogs(), &outer);
    }
    // The outer install puts back what it found, which is null as long as no earlier test left an
    // instance installed.
    EXPECT_EQ(installedDialogs(), nullptr);
    EXPECT_EQ(inner.calls().size(), 1u);
    EXPECT_TRUE(outer.calls().empty());
}

TEST(Dialogs, WithNothingInstalledEveryQuestionIsBackedOutOf) {
    // Even with null installed, dialogs() returns a usable object, so callers need no null check
    // of their own.
    setDialogs(nullptr);
    Dialogs& silent = dialogs();
    EXPECT_EQ(silent.messageBox("Done"), MsgResult::Ok);
    EXPECT_EQ(silent.messageBox("Save?", MsgButtons::YesNoCancel), MsgResult::Cancel);
    EXPECT_EQ(silent.messageBox("Sure?", MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(silent.inputBox("Name:"), std::nullopt);
    EXPECT_EQ(silent.openFile({}), std::nullopt);
    EXPECT_EQ(silent.saveFile({}), std::nullopt);
}

TEST(Dialogs, DestroyedInstanceDoesNotStayInstalled) {
    {
        ScriptedDialogs script;
        // Registers a bare pointer with no scope guard, so the script's own destruction has to
        // withdraw it; otherwise dialogs() would refer to a dead object.
        setDialogs(&script);
    }
    EXPECT_EQ(installedDialogs(), nullptr);
    EXPECT_EQ(dialogs().messageBox("Still works", MsgButtons::OkCancel), MsgResult::Cancel);
}

struct FilterCase {
    const char* filter;
    std::vector<FileFilter> expected;
};

TEST(FileFilterParser, SplitsClassicFilters) {
    // The text alternates description and patterns at the bars, and semicolons split the patterns.
    // Blanks around a pattern and empty patterns are dropped, so "*.bmp;*.jpg;;*.gif" yields three
    // patterns and "*.htm; *.html" two.
    const FilterCase cases[] = {
        {"Vehicle files (*.veh)|*.veh|All files (*.*)|*.*",
         {{"Vehicle files (*.veh)", {"*.veh"}}, {"All files (*.*)", {"*.*"}}}},
        {"HTML files (*.htm; *.html)|*.htm; *.html|All files (*.*)|*.*",
         {{"HTML files (*.htm; *.html)", {"*.htm", "*.html"}}, {"All files (*.*)", {"*.*"}}}},
        {"Pictures|*.bmp;*.jpg;;*.gif", {{"Pictures", {"*.bmp", "*.jpg", "*.gif"}}}},
        // A trailing separator or a description without patterns adds nothing.
        {"Text files (*.txt)|*.txt|", {{"Text files (*.txt)", {"*.txt"}}}},
        {"Text files (*.txt)|*.txt|Orphan", {{"Text files (*.txt)", {"*.txt"}}}},
        {"", {}},
        {"|", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        const auto parsed = parseFileFilter(c.filter);
        ASSERT_EQ(parsed.size(), c.expected.size());
        for (std::size_t i = 0; i < parsed.size(); ++i) {
            EXPECT_EQ(parsed[i].description, c.expected[i].description);
            EXPECT_EQ(parsed[i].patterns, c.expected[i].patterns);
        }
    }
}

} // namespace
} // namespace corvanta
