// The options dialog as the main window's Options command opens it.

#include "workspace/MainWindowFixture.h"

#include "files/ZlibBuffer.h"
#include "options/OptionRules.h"
#include "options/VehicleOptionsDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace corvanta {
// The test framework finds this printer by argument-dependent lookup, so it has to sit in the
// namespace of Value, not in the unnamed one below. Arrays are shown by a fixed word and are not
// passed to toString().
static void PrintTo(const Value& value, std::ostream* os) {
    *os << valueTypeName(value.type()) << " " << (value.isArray() ? "(array)" : value.toString());
}
} // namespace corvanta

using namespace corvanta;
using corvanta::testing::MainWindowTest;

namespace {

class OptionsFromMainWindow : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Saving an image does not create missing folders, so the folder must exist before
        // writePicture is used.
        QDir(dir.path()).mkpath(QStringLiteral("images"));
    }

    // Runs `act` on the dialog the Options command opens, once the dialog has
    // loaded the body; the dialog is cancelled afterwards unless `act` closed it.
    void withOptions(const std::function<void(VehicleOptionsDialog&)>& act) {
        // The trigger is handed over as a callable because a modal dialog holds that call until it
        // closes; work on the dialog has to happen in the meantime. The second callable tells when
        // the dialog is ready, the third does the work.
        EXPECT_TRUE(corvanta::testing::onModalDialog<VehicleOptionsDialog>(
            [&] { window->action("mnuOptions")->trigger(); },
            [](const VehicleOptionsDialog& d) { return d.activated(); },
            [&](VehicleOptionsDialog& d) {
                act(d);
                // A test may already have closed the dialog with finish(). One left open would
                // keep the command from returning.
                if (d.isVisible())
                    d.cancel();
            }));
    }

    void writePicture(const char* name) {
        QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(path(QStringLiteral("images/") + QLatin1String(name)), "JPG"));
    }

    // Sends real key events instead of setting the text, so the box's key handling and edit
    // signals run as they do for a user. The old content is selected and deleted first, or the new
    // text would be added to it.
    static void typeInto(QLineEdit* box, const char* text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromLatin1(text));
    }

    // A compressed vehicle file holding the given lines.
    void writeVehicleFile(const QString& file, const std::vector<std::string>& lines) {
        std::string body;
        for (const std::string& line : lines)
            body += (body.empty() ? "" : "\xFE") + line;
        std::vector<uint8_t> data(body.begin(), body.end());
        ASSERT_EQ(ZlibBuffer().CompressB(data), 0);
        // These thirteen bytes stay uncompressed in front of the packed data. They are given as a
        // list because a string literal would end at its first zero byte.
        std::string bytes = {'\x0A', 100, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0};
        bytes.append(data.begin(), data.end());
        // The file is closed, and so fully written, when `f` goes out of scope; a test can load it
        // right after this call.
        QFile f(path(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
};

// What the dialog writes into the body at once stays after Cancel, so it
// marks the design changed and closing asks the save question.
TEST_F(OptionsFromMainWindow, ImmediateChangesAreSavedChangesAfterCancel) {
    writePicture("scout.jpg");
    // Each row prepares the body, acts in the dialog without finishing it, and names the member
    // that must keep its new value. Where the action clears something, `before` first puts a value
    // there, such as 5 operators that must become 0, so that the change can be seen.
    const struct {
        const char* what;
        std::function<void(Component&)> before;
        std::function<void(VehicleOptionsDialog&)> act;
        const char* member;
        Value after;
    } cases[] = {
        {"a picture chosen", [](Component&) {},
         [](VehicleOptionsDialog& d) {
             d.selectTab(6);
             d.selectImageButton->click();
             // Row 0 is scout.jpg, the one picture this test writes.
             d.imageFileList->setCurrentRow(0);
         },
         "VehicleImageFileName", Value("scout.jpg")},
        {"the picture removed",
         [](Component& body) { body.set("VehicleImageFileName", Value("scout.jpg")); },
         [](VehicleOptionsDialog& d) {
             d.selectTab(6);
             d.selectImageButton->click();
             d.selectImageButton->click(); // "Cancel Image"
         },
         "VehicleImageFileName", Value("")},
        {"Use Recommended Sizes",
         [](Component& body) { body.set("NumCrewStationOperators", Value(5.0)); },
         [](VehicleOptionsDialog& d) {
             d.selectTab(3);
             d.control<QCheckBox>("chkRecommendedCrew")->click();
         },
         "NumCrewStationOperators", Value(0.0)},
        {"a shift count", [](Component&) {},
         [](VehicleOptionsDialog& d) {
             d.selectTab(3);
             typeInto(d.control<QComboBox>("cboNumShifts")->lineEdit(), "2");
         },
         "numshifts", Value(2.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        c.before(component("1_"));
        // Setting the member directly on the component does not mark the design as changed, so a
        // mark found later must come from the dialog.
        ASSERT_FALSE(window->unsavedChanges);
        withOptions(c.act);
        EXPECT_EQ(component("1_").get(c.member), c.after);
        EXPECT_TRUE(window->unsavedChanges);

        script.reset();
        // The answer is queued before close(), which asks the question at once. Answering Cancel
        // keeps the window open, and the next row needs it for open().
        script.expectMessage(MsgResult::Cancel);
        window->close();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0], "Save changes to current vehicle?");
        EXPECT_TRUE(window->isVisible());
    }
}

// Cancel after nothing but looking changes nothing.
TEST_F(OptionsFromMainWindow, CancelWithoutChangesLeavesTheDesignUnchanged) {
    open();
    // The named picture does not exist, which shows that merely opening the dialog does not clear
    // a file name it cannot load.
    component("1_").set("VehicleImageFileName", Value("not-here.jpg"));
    withOptions([](VehicleOptionsDialog&) {});
    EXPECT_FALSE(window->unsavedChanges);
    EXPECT_EQ(component("1_").get("VehicleImageFileName"), Value("not-here.jpg"));
}

TEST_F(OptionsFromMainWindow, TheVersionKeepsTheTextTyped) {
    open();
    withOptions([](VehicleOptionsDialog& d) {
        d.selectTab(4);
        // The trailing zero is the point of the test: held as a number, "2.10" would come back as
        // 2.1.
        typeInto(d.control<QLineEdit>("txtVersion"), "2.10");
        d.finish();
    });
    EXPECT_EQ(component("1_").get("Version"), Value("2.10"));

    script.expectSaveFile(path("v.veh").toStdString());
    ASSERT_TRUE(window->saveAs());
    EXPECT_EQ(component("1_").get("Version"), Value("2.11")); // raised after the write

    // Loading the file again shows that it holds "2.10", the version before the raise, although
    // the design in memory had moved on to "2.11".
    ASSERT_TRUE(window->LoadVehicle(path("v.veh")));
    withOptions([](VehicleOptionsDialog& d) {
        EXPECT_EQ(d.control<QLineEdit>("txtVersion")->text(), "2.10");
    });
}

// Files saved before the version was kept as text hold it as a number.
TEST_F(OptionsFromMainWindow, AVersionStoredAsANumberOpensAsItsText) {
    const struct {
        const char* stored;
        const char* shown;
        const char* afterSave;
    } cases[] = {{" 2.1", "2.1", "2.11"}, {" .5", "0.5", "0.51"}, {" 3", "3", "3.01"}};
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The file is written anew for each row, replacing what save() left there in the row
        // before.
        writeVehicleFile("old.veh", {"[Body|1_|0_| 1| 0| 0]", std::string("Version|") + c.stored});
        ASSERT_TRUE(window->LoadVehicle(path("old.veh")));
        withOptions([&](VehicleOptionsDialog& d) {
            EXPECT_EQ(d.control<QLineEdit>("txtVersion")->text().toStdString(), c.shown);
        });
        window->save();
        EXPECT_EQ(component("1_").get("Version"), Value(c.afterSave));
    }
}

} // namespace
