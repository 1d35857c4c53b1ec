/*
 * Drives real Qt dialogs through QtDialogs and checks both what they show and what they return. A
 * dialog call blocks in an event loop of its own, so a test first hands whenShown() an action and
 * then makes the call. A timer runs the action inside that loop, where it inspects and answers the
 * dialog, and the call then returns the result to compare. The last two tests call the static
 * filter and text conversions directly and open no dialog.
 */
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace corvanta {
namespace {

// Answers the next modal dialog from inside its event loop. A watchdog
// rejects whatever is still open after a minute, so a wrong answer fails the
// test instead of hanging it; a file dialog on a loaded machine can take
// seconds to come up.
class QtDialogsTest : public ::testing::Test {
protected:
    QtDialogsTest() {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // The dialog may not be up yet when the timer fires. Returning here leaves the timer
            // running, so the next look comes 10 ms later.
            if (!modal || !modal->isVisible())
                return;
            // Polling has to stop before the action runs. An action can open an event loop of its
            // own, as accepting a file dialog does when it asks a question, and the timer would
            // then run the same action again on the question's box.
            m_poll.stop();
            m_action(modal);
        });
        m_watchdog.setSingleShot(true);
        m_watchdog.setInterval(60000);
        QObject::connect(&m_watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "dialog still open";
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
    }

    // Runs `action` on the next modal dialog shown.
    void whenShown(std::function<void(QWidget*)> action) {
        // Call this before the dialog call, which does not return until the dialog is closed. It
        // serves one dialog: a second one needs another call, which also starts the watchdog's
        // minute afresh.
        m_action = std::move(action);
        m_poll.start();
        m_watchdog.start();
    }

    QtDialogs m_dialogs;

private:
    std::function<void(QWidget*)> m_action;
    QTimer m_poll;
    QTimer m_watchdog;
};

// Types a name into the file dialog's name box, as a user would.
void typeFileName(QFileDialog* dialog, const QString& name) {
    // fileNameEdit is the object name of the name box in Qt's own file dialog, so a native dialog
    // would fail here. A failed ASSERT_NE leaves this helper but not its caller, which goes on
    // with nothing typed.
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->clear();
    QTest::keyClicks(edit, name);
}

// What a box shows of its text: a text Qt takes for rich text shows without
// its tags.
QString shownText(const QMessageBox& box) {
    // With AutoText, Qt decides by the text itself, so the same test is made here. If a box took
    // <i>old.veh for rich text, this would return old.veh, and the comparison with the typed name
    // would fail.
    const bool rich = box.textFormat() == Qt::RichText ||
                      (box.textFormat() == Qt::AutoText && Qt::mightBeRichText(box.text()));
    if (!rich)
        return box.text();
    QTextDocument document;
    document.setHtml(box.text());
    return document.toPlainText();
}

// One row of the button table. clickedAfterEsc matters only where escape is NoButton: it closes
// the box that Esc left open, and expected is then the result of that click. In the other rows
// expected is the result of Esc itself.
struct ButtonsCase {
    MsgButtons buttons;
    QMessageBox::StandardButtons shown;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escape; // NoButton: Esc does nothing
    QMessageBox::StandardButton clickedAfterEsc;
    MsgResult expected;
};

TEST_F(QtDialogsTest, MessageBoxOffersTheButtonsWithFirstAsDefaultAndEscOnlyWhereClassic) {
    const ButtonsCase cases[] = {
        {MsgButtons::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoButton,
         MsgResult::Ok},
        {MsgButtons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
         QMessageBox::Cancel, QMessageBox::NoButton, MsgResult::Cancel},
        {MsgButtons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
         QMessageBox::NoButton, QMessageBox::No, MsgResult::No},
        {MsgButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Yes, QMessageBox::Cancel, QMessageBox::NoButton, MsgResult::Cancel},
        {MsgButtons::RetryCancel, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry,
         QMessageBox::Cancel, QMessageBox::NoButton, MsgResult::Cancel},
        {MsgButtons::AbortRetryIgnore,
         QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort,
         QMessageBox::NoButton, QMessageBox::Ignore, MsgResult::Ignore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.buttons));
        whenShown([&c](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                // After this return the box stays open, as polling has stopped. The watchdog
                // rejects it, which lets the blocked messageBox() call end.
                ADD_FAILURE() << "not a message box";
                return;
            }
            EXPECT_EQ(box->standardButtons(), c.shown);
            EXPECT_EQ(box->defaultButton(), box->button(c.defaultButton));
            QTest::keyClick(box, Qt::Key_Escape);
            // For OkCancel, Esc has already closed the box with Cancel. For YesNo it must still be
            // open, and the click on No then gives MsgResult::No.
            if (c.escape == QMessageBox::NoButton) {
                EXPECT_TRUE(box->isVisible()) << "Esc closed a box without Cancel";
                box->button(c.clickedAfterEsc)->click();
            }
        });
        EXPECT_EQ(m_dialogs.messageBox("Question?", c.buttons), c.expected);
    }
}

TEST_F(QtDialogsTest, MessageBoxShowsTextIconAndTitleAndReturnsTheClickedButton) {
    auto parent = std::make_unique<QWidget>();
    m_dialogs.setParentWidget(parent.get());
    whenShown([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Corvanta");
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        // The CR LF passed in has become a single LF. The tags stay in the text, and the plain
        // text format checked next makes them show as typed.
        EXPECT_EQ(box->text(), "First line\nSecond line <b>not bold</b>");
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->parentWidget(), parent.get());
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(m_dialogs.messageBox("First line\r\nSecond line <b>not bold</b>",
                                   MsgButtons::YesNoCancel, MsgIcon::Exclamation),
              MsgResult::No);

    whenShown([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Delete Component");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        box->button(QMessageBox::Retry)->click();
    });
    EXPECT_EQ(m_dialogs.messageBox("Busy", MsgButtons::RetryCancel, MsgIcon::Question,
                                   "Delete Component"),
              MsgResult::Retry);

    // The parent dies before m_dialogs does. parentWidget() must then give null, since a pointer
    // kept to the deleted widget would be used by the next dialog.
    parent.reset();
    EXPECT_EQ(m_dialogs.parentWidget(), nullptr);
}

TEST_F(QtDialogsTest, InputBoxReturnsTheTextOrNothingWhenCancelled) {
    whenShown([](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->windowTitle(), "Corvanta");
        EXPECT_EQ(input->labelText(), "Enter a new name:\nfor the component");
        // The prompt may hold text that looks like markup, so the labels inside the dialog must be
        // set to plain text, not left to Qt's guess.
        for (const QLabel* label : input->findChildren<QLabel*>())
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(input->textValue(), "Turret");
        input->setTextValue(QString::fromUtf8("Tourelle \xC3\xA9"));
        input->accept();
    });
    EXPECT_EQ(m_dialogs.inputBox("Enter a new name:\r\nfor the component", "", "Turret"),
              std::optional<std::string>("Tourelle \xC3\xA9"));

    whenShown([](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->windowTitle(), "Rename");
        input->reject();
    });
    // A cancelled box gives nullopt, not the initial Turret, so a caller can tell it from a name
    // confirmed unchanged.
    EXPECT_EQ(m_dialogs.inputBox("Name:", "Rename", "Turret"), std::nullopt);
}

TEST_F(QtDialogsTest, SaveDialogUsesTheChosenFilterAndAppendsTheDefaultExtension) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FileDialogRequest request;
    request.initialDir = dir.path().toStdString();
    request.filter = "Vehicle files (*.veh)|*.veh|All files (*.*)|*.*";
    // The index counts from 1, so 2 picks the second pair, All files, which the dialog must show
    // as selected.
    request.filterIndex = 2;
    request.defaultExt = ".veh";

    whenShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->nameFilters(), QStringList({"Vehicle files (*.veh)", "All files (*)"}));
        EXPECT_EQ(dialog->selectedNameFilter(), "All files (*)");
        EXPECT_EQ(QDir(dialog->directory()), QDir(dir.path()));
        typeFileName(dialog, "design");
        // accept() is protected in QFileDialog but is a slot, so invokeMethod() can call it by
        // name.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // The extension comes from defaultExt even though All files is the chosen filter: design
    // becomes design.veh. The dot in .veh is not doubled, and a later test passes veh without a
    // dot to the same effect.
    EXPECT_EQ(m_dialogs.saveFile(request),
              std::optional<std::string>(dir.filePath("design.veh").toStdString()));

    // A name with its own extension keeps it.
    whenShown([](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        typeFileName(dialog, "notes.txt");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(m_dialogs.saveFile(request),
              std::optional<std::string>(dir.filePath("notes.txt").toStdString()));
}

// The questions the file dialog asks about a typed name show that name as it
// was typed, tags and all.
TEST_F(QtDialogsTest, TheFileDialogsQuestionsShowTheTypedNameAsItIs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // These files have to exist, as saving over them is what brings up the overwrite question. In
    // the third case the typed file must not exist, so that opening it brings up the not-found
    // message.
    for (const char* existing : {"<i>old.veh", "Sol's <Big> Lamp.veh"}) {
        QFile file(dir.filePath(existing));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        bool save;
        const char* typed;
        const char* asked; // how the question begins
        std::optional<std::string> chosen;
    };
    const Case cases[] = {
        {true, "<i>old", "<i>old.veh already exists.", dir.filePath("<i>old.veh").toStdString()},
        {true, "Sol's <Big> Lamp", "Sol's <Big> Lamp.veh already exists.",
         dir.filePath("Sol's <Big> Lamp.veh").toStdString()},
        {false, "<b>gone.veh", "<b>gone.veh\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FileDialogRequest request;
        request.initialDir = dir.path().toStdString();
        request.filter = "Vehicle files (*.veh)|*.veh";
        request.defaultExt = "veh";
        QString question;
        whenShown([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            typeFileName(dialog, c.typed);
            // The question is a box of its own over the file dialog.
            QTimer answer;
            answer.setInterval(10);
            QObject::connect(&answer, &QTimer::timeout, [&] {
                // Until the question appears, the active modal widget is the file dialog. The cast
                // then gives null, and the timer tries again.
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->isVisible())
                    return;
                answer.stop();
                question = shownText(*box);
                // The overwrite question has a Yes button. The not-found message has none, so its
                // Ok is clicked instead.
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                (yes ? yes : box->button(QMessageBox::Ok))->click();
            });
            answer.start();
            // This call blocks while the question is open, so the answer timer has to be running
            // before it. It is stopped afterwards in case no question came.
            QMetaObject::invokeMethod(dialog, "accept");
            answer.stop();
            // After the not-found message the file dialog stays open for another name. Rejecting
            // it ends openFile() with nullopt, the result the third case expects.
            if (dialog->isVisible())
                dialog->reject();
        });
        EXPECT_EQ(c.save ? m_dialogs.saveFile(request) : m_dialogs.openFile(request), c.chosen);
        EXPECT_TRUE(question.startsWith(c.asked)) << question.toStdString();
    }
}

TEST_F(QtDialogsTest, OpenDialogStartsAtTheGivenFileAndReportsCancel) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("tank.veh"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    FileDialogRequest request;
    request.title = "Open vehicle";
    request.initialDir = dir.path().toStdString();
    request.fileName = "tank.veh";
    request.filter = "Vehicle files (*.veh)|*.veh|All files (*.*)|*.*";
    request.filterIndex = 7; // out of range: the first entry

    whenShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Open vehicle");
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->selectedNameFilter(), "Vehicle files (*.veh)");
        // The given file is selected from the start, so accepting without typing a name must
        // return it. It was created above because an open dialog does not accept a missing file.
        EXPECT_EQ(dialog->selectedFiles(), QStringList(dir.filePath("tank.veh")));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(m_dialogs.openFile(request),
              std::optional<std::string>(dir.filePath("tank.veh").toStdString()));

    whenShown([](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    EXPECT_EQ(m_dialogs.openFile(request), std::nullopt);
}

// Classic filters are pairs of description and patterns split by bars. Semicolons become spaces,
// and *.* becomes *, which also matches names without a dot. Patterns are not repeated when the
// description already ends in them, but Pictures gets (*.bmp *.jpg) added. The brackets in Old
// settings (v1) hold no pattern, so (*.ini) still follows them.
TEST(QtDialogsFilters, ClassicFiltersBecomeQtNameFilters) {
    const struct {
        const char* classic;
        QStringList qt;
    } cases[] = {
        {"Vehicle files (*.veh)|*.veh|All files (*.*)|*.*",
         {"Vehicle files (*.veh)", "All files (*)"}},
        {"HTML files (*.htm; *.html)|*.htm; *.html", {"HTML files (*.htm *.html)"}},
        {"Pictures|*.bmp;*.jpg", {"Pictures (*.bmp *.jpg)"}},
        {"Old settings (v1)|*.ini", {"Old settings (v1) (*.ini)"}},
        {"Executeable (*.EXE)|*.EXE|All files (*.*)|*.*", {"Executeable (*.EXE)", "All files (*)"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classic);
        EXPECT_EQ(QtDialogs::nameFilters(c.classic), c.qt);
    }
}

// CR LF has to be taken as one break before a lone CR is looked at, or a and b would end up two
// lines apart. The two CR LF pairs before e give two breaks, so the blank line between d and e is
// kept.
TEST(QtDialogsText, LineBreaksOfAnyClassicFormShowAsLineBreaks) {
    EXPECT_EQ(QtDialogs::displayText("a\r\nb\rc\nd\r\n\r\ne"), "a\nb\nc\nd\n\ne");
}

} // namespace
} // namespace corvanta
