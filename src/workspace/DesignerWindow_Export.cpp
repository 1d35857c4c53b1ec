// The export commands and the launchers of the configuration and
// save-component dialogs.

#include "ComponentTree.h"
#include "DesignerWindow.h"
#include "PropertyGrid.h"
#include "common/AppPath.h"
#include "common/Error.h"
#include "common/NumberFormat.h"
#include "common/SharedHelpers.h"
#include "engine/EngineHolder.h"
#include "export/ExportDocument.h"
#include "files/ConfigureDialog.h"
#include "files/SaveComponentDialog.h"
#include "files/ViewerProbe.h"
#include "options/VehicleVersion.h"
#include "platform/DesktopLauncher.h"
#include "platform/Dialogs.h"
#include "platform/FileWriter.h"
#include "platform/MailSession.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <optional>

namespace corvanta {

namespace {

// Turns a failure into a warning line holding its number and description instead of throwing, so
// the caller can carry on.
void reportExportFailure(const Error& e) {
    AddWarning(1, "Error in ExportFile:  " + fmt::recordNumber(static_cast<long long>(e.number())) +
                      " " + e.description());
}

// One action of the export: a failure is reported and the export goes on.
template <typename F> void exportStep(F&& f) {
    // The handler for Error comes first because it keeps the error's own number. Other standard
    // exceptions carry none and are reported under err::InvalidCall with their what() text.
    try {
        f();
    } catch (const Error& e) {
        reportExportFailure(e);
    } catch (const std::exception& e) {
        reportExportFailure(Error(err::InvalidCall, e.what()));
    }
}

} // namespace

// Asks for a path, writes the document and then starts a viewer on it. Most steps run in their own
// exportStep, so a failure in one becomes a warning and the next still runs. Cancelling the file
// dialog ends the export with nothing written and no setting changed.
void DesignerWindow::ExportFile(const QString& format) {
    // A value still being typed in the grid is finished first, before the document is built from
    // the design.
    propertyGrid->finishEditing();
    // Only the two text formats count as text. Every other format string, such as "New HTML" or
    // "Class HTML", takes the HTML folder, filter and viewer settings.
    const bool text = format == "Text" || format == "Text Slim";
    ProgramSettings& s = Settings();
    // This is a reference into the settings, so the assignment after the dialog updates the
    // remembered folder itself. Making it a copy would lose the user's choice.
    std::string& folder = text ? s.TextExportPath : s.HTMLExportPath;
    FileDialogRequest request;
    exportStep([&] {
        // The remembered folder is used only while it still exists as a directory; an empty or
        // vanished one falls back to the program's own folder.
        request.initialDir = !folder.empty() && QFileInfo(QString::fromStdString(folder)).isDir()
                                 ? folder
                                 : AppPath();
        request.defaultExt = text ? "txt" : "html";
        request.filter = text ? "Text files (*.txt)|*.txt|All files (*.*)|*.*"
                              : "HTML files (*.htm; *.html)|*.htm; *.html|All files (*.*)|*.*";
    });
    std::optional<std::string> chosen = dialogs().saveFile(request);
    if (!chosen)
        return;
    const std::string path = *chosen;
    exportStep([&] { folder = ExtractPath(path); });
    // Waiting events run here, so the window can repaint after the dialog before the export keeps
    // the thread busy.
    QCoreApplication::processEvents();

    // The document replaces the file only once it is written whole, so a
    // failed export (a full disk) keeps the document exported before.
    std::optional<FileWriter> file;
    // If the writer cannot be created, the optional stays empty and the next step throws its own
    // "File not open" error. Such a failure therefore leaves two warnings.
    exportStep([&] { file.emplace(path); });
    exportStep([&] {
        if (!file)
            throw Error(err::FileNotFound, "File not open");
        bool replaced = false;
        const std::string document =
            BuildExportText(designEngine(), format.toStdString(), s.FormatCode);
        // The closing line break is added after the conversion to bytes. ExportBytes sets the flag
        // when it had to substitute characters, which is reported only once the commit has gone
        // through.
        file->commit(ExportBytes(document, format.toStdString(), &replaced) + "\r\n");
        if (replaced)
            AddWarning(1, "The export holds characters a text file cannot store; they were "
                          "written as \"?\".");
    });
    // The writer is destroyed before a viewer is pointed at the same path.
    file.reset();

    const std::string viewer = text ? s.TextViewerPath : s.HTMLBrowserPath;
    const bool associated = text ? s.UseDefaultTextViewer : s.UseDefaultWebBrowser;
    // With no viewer path set, the user gets the message and the configuration dialog, and the
    // export ends there. A viewer chosen in that dialog is first used by the next export.
    if (viewer.empty()) {
        dialogs().messageBox("No viewer specified.");
        exportStep([&] { showConfigureDialog(); });
        return;
    }
    // What the desktop starts may answer later: the window goes on meanwhile,
    // and the message comes when the start has failed.
    exportStep([&] {
        startViewer(text ? "Text" : "Browser", associated, viewer, path,
                    [window = QPointer<DesignerWindow>(this)](bool started) {
                        // The QPointer reads as null once the window has been destroyed, so a
                        // failure that arrives after that shows no message.
                        if (!started && window)
                            dialogs().messageBox("Web Page not Opened", MsgButtons::Ok,
                                                 MsgIcon::Exclamation, "URL Failed");
                    });
    });
}

// Returns 33 when the desktop accepted the document and 2 when it did not. A relative path is made
// absolute first, so it is resolved against this program's current directory.
long DesignerWindow::StartDoc(const QString& document) {
    return DesktopLauncher::openDocument(QFileInfo(document).absoluteFilePath().toStdString()) ? 33
                                                                                               : 2;
}

// The configuration dialog alone, as the export opens it when no viewer is set.
void DesignerWindow::showConfigureDialog() {
    // The callback passes a format code from the dialog on to the running design engine.
    ConfigureDialog dialog([](const std::string& code) { designEngine().SetFormatCode(code); },
                           this);
    dialog.exec();
}

// Shows the dialog, then recalculates and redraws the selected component. The dialog's result is
// not looked at, so the recalculation also follows a cancel. Each step has its own skip, so a
// failure in one does not stop the others.
void DesignerWindow::configure() {
    auto skip = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    skip([&] { showConfigureDialog(); });
    skip([&] { RecalcAllStats(); });
    skip([&] {
        if (designTree->selectedNode())
            DisplayComponentProperties(designTree->selectedKey());
    });
}

void DesignerWindow::saveComponent() {
    QTreeWidgetItem* node = designTree->selectedNode();
    if (!node)
        return;
    const std::string key = ComponentTree::keyOf(node).toStdString();
    // The dialog works on the engine's own component through this reference, so the component must
    // stay in the collection until exec returns.
    Component& component = designEngine().components().Item(key);
    SaveComponentDialog dialog(
        key, node->text(0).toStdString(), component,
        [this] { FillComponentList(subCategoryCombo->currentText()); }, this);
    dialog.exec();
}

// Checks the design's fields, builds the message and sends it through a mail session. Failures are
// collected as a number in the try block and turned into a message or a warning after it. The
// early returns before sign-on leave no session open.
void DesignerWindow::publish() {
    if (CurrentFilePath == "untitled") {
        dialogs().messageBox("You must save the Vehicle before it can be published.");
        return;
    }
    int failure = 0;
    std::unique_ptr<MailSession> session;
    try {
        Component& body = designEngine().components().Item("1_");
        const std::string nick = body.get("NickName").toString();
        const std::string author = body.get("Author").toString();
        const std::string category = body.get("Category").toString();
        const std::string subCategory = body.get("SubCategory").toString();
        const Value version = body.get("Version");
        // A version whose text VersionNumber reads as 0 counts as missing, just like an empty
        // name, author, category or subcategory.
        if (nick.empty() || author.empty() || VersionNumber(version.toString()) == 0 ||
            category.empty() || subCategory.empty()) {
            dialogs().messageBox("You must fill in the 'Name', 'Category', 'SubCategory' and "
                                 "'Author' fields in the Options dialog before you can publish "
                                 "this vehicle.");
            return;
        }
        // This is the common name of both attachments. With TL 8, name Rover, version 1.2 and
        // author Ann it is "TL8 Rover v1.2 -Ann", and the design is attached as "TL8 Rover v1.2
        // -Ann.veh".
        const std::string base = "TL" + body.get("TL").toString() + " " + nick + " v" +
                                 version.toString() + " -" + author;
        MailMessage message;
        message.recipient = singleMailAddress(Settings().PublishEmail);
        message.subject = "VEHICLE|" + category + "|" + subCategory;
        message.noteText = "SUBMIT VEHICLE";
        message.returnReceipt = true;
        // The author's own address; without one the mail layer uses the
        // address it sends as.
        message.receiptTo = Settings().AuthorEmail;
        // The file on disk is attached, not the design in memory, so edits made since the last
        // save are not part of what is sent.
        message.attachments.push_back({base + ".veh", CurrentFilePath.toStdString()});
        // The picture is a file of the images folder: a name from a design
        // file that reaches elsewhere is not sent.
        const std::string image = body.get("VehicleImageFileName").toString();
        // "car.jpg" passes, while "../car.jpg" fails on its slash. The names "." and ".." contain
        // no separator and so need their own tests.
        const bool plainName = image.find('/') == std::string::npos &&
                               image.find('\\') == std::string::npos && image != "." &&
                               image != "..";
        if (!image.empty() && plainName) {
            const QFileInfo picture(QString::fromStdString(AppPath() + "/images/" + image));
            // A picture of exactly 25000 bytes still goes along. A larger or absent one is left
            // out without a message, and the design is sent without it.
            if (picture.isFile() && picture.size() <= 25000)
                message.attachments.push_back(
                    {base + ".jpg", picture.absoluteFilePath().toStdString()});
        }
        // The design goes to one recipient: an empty address or a list is
        // refused before the mail system is asked.
        if (message.recipient.empty()) {
            dialogs().messageBox("You must enter one e-mail address under 'Default Publish Email "
                                 "Address' in the Configure dialog before you can publish this "
                                 "vehicle.");
            return;
        }
        QCoreApplication::processEvents();
        // A session factory set on the window takes precedence; otherwise the message goes through
        // SendmailSession.
        session = makeMailSession ? makeMailSession() : std::make_unique<SendmailSession>();
        session->signOn();
        // The state changes only after signOn has returned. If send then throws, it still reads
        // "on", which is what lets the end of the method sign off.
        mailSessionState = "on";
        QCoreApplication::processEvents();
        session->send(message);
    } catch (const Error& e) {
        // Zero means success further down, so an error that carries the number 0 is recorded as 1.
        failure = e.number() == 0 ? 1 : e.number();
    } catch (const std::exception&) {
        failure = 1;
    }
    // Numbers in these two ranges are reported as a warning, for example 32002. Others, such as
    // the 1 recorded for a plain exception, get the message box. 32053 lies in the second range
    // but has its own message and must be tested first.
    const bool mailControl =
        (failure >= 32000 && failure <= 32026) || (failure >= 32050 && failure <= 32058);
    if (failure == 32053) {
        dialogs().messageBox("Could not establish a MAPI session. Check that you are currently "
                             "logged into your internet service provider.");
        return;
    }
    if (failure != 0 && mailControl) {
        // The mail system refused the message: say so, rather than nothing.
        AddWarning(1, "Error in mnuPublish_Click:  " + std::to_string(failure) +
                          " The vehicle was not sent.");
    } else if (failure != 0) {
        dialogs().messageBox("Could not establish a MAPI session. The 'publish' feature requires "
                             "that you have a MAPI enabled email client installed.");
    }
    if (mailSessionState == "on" && session) {
        session->signOff();
        mailSessionState = "off";
    }
}

} // namespace corvanta
