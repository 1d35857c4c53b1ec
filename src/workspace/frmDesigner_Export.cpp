// The export commands and the launchers of the configuration and
// save-component dialogs.

#include "ComponentTree.h"
#include "common/AppPath.h"
#include "common/Cp1252.h"
#include "common/Error.h"
#include "common/NumberFormat.h"
#include "common/SharedHelpers.h"
#include "engine/EngineHolder.h"
#include "export/ExportDocument.h"
#include "files/frmConfigure.h"
#include "files/frmSaveComponent.h"
#include "frmDesigner.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace corvanta {

namespace {

// The number goes through recordNumber, which puts a blank in the sign place of a non-negative
// value, so error 5 reads "Error in ExportFile:", three blanks, then "5" and the description.
void reportExportFailure(const Error& e) {
    AddWarning(1, "Error in ExportFile:  " + fmt::recordNumber(static_cast<long long>(e.number())) +
                      " " + e.description());
}

// One action of the export: a failure is reported and the export goes on.
template <typename F> void exportStep(F&& f) {
    // An exception without an error number of its own is reported as err::InvalidCall with its
    // what() text. Anything thrown that is neither type leaves the export.
    try {
        f();
    } catch (const Error& e) {
        reportExportFailure(e);
    } catch (const std::exception& e) {
        reportExportFailure(Error(err::InvalidCall, e.what()));
    }
}

} // namespace

void frmDesigner::ExportFile(const QString& format) {
    // Every format but these two counts as HTML here, and this one flag picks the folder,
    // extension, filter and viewer. The builder still gets the exact format name.
    const bool text = format == "Text" || format == "Text Slim";
    ProgramSettings& s = Settings();
    // A reference into the settings, so the assignment after the dialog changes the remembered
    // export folder itself.
    std::string& folder = text ? s.TextExportPath : s.HTMLExportPath;
    FileDialogRequest request;
    exportStep([&] {
        // The remembered folder is used only while it still exists as a directory. An empty or
        // vanished one falls back to the program folder.
        request.initialDir =
            !folder.empty() && QFileInfo(QString::fromStdString(folder)).isDir() ? folder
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
    // Lets waiting events, such as repaints of the area the dialog covered, run before the
    // document is built, which holds up the event loop.
    QCoreApplication::processEvents();

    // The file is written whole beside the target and moved over it at the
    // end, so a failed export never leaves half a document.
    QSaveFile file(QString::fromStdString(path));
    // Carries the result of the opening step into the writing step, as an exception caught in the
    // first cannot stop the second. A failed open therefore gives two warnings: the reason, then
    // "File not open".
    bool open = false;
    exportStep([&] {
        if (!file.open(QIODevice::WriteOnly))
            throw Error(err::PathNotFound, file.errorString().toStdString());
        open = true;
    });
    exportStep([&] {
        if (!open)
            throw Error(err::FileNotFound, "File not open");
        bool replaced = false;
        const std::string document =
            BuildExportText(oDesignEngine(), format.toStdString(), s.FormatCode);
        // The builder's UTF-8 text is turned into single-byte text, and the flag tells whether a
        // character had to be replaced.
        const std::string bytes = cp1252::fromUtf8(document, &replaced) + "\r\n";
        // A short write and a failed commit are handled alike. The throw also skips the warning
        // about replaced characters, which only makes sense for a file that was written.
        if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size()) ||
            !file.commit())
            throw Error(err::PathNotFound, file.errorString().toStdString());
        if (replaced)
            AddWarning(1, "The export holds characters a text file cannot store; they were "
                          "written as \"?\".");
    });

    // With no viewer set, the user is told and gets the configuration dialog, and the export ends
    // there. A viewer chosen in that dialog serves the next export, not this one.
    const std::string viewer = text ? s.TextViewerPath : s.HTMLBrowserPath;
    if (viewer.empty()) {
        dialogs().messageBox("No viewer specified.");
        exportStep([&] { mnuConfigureWOX_Dialog(); });
        return;
    }
    exportStep([&] {
        // The viewer gets the document as its one argument, never through a shell.
        if (!QProcess::startDetached(QString::fromStdString(viewer),
                                     {QString::fromStdString(path)}))
            dialogs().messageBox("Web Page not Opened", MsgButtons::Ok, MsgIcon::Exclamation,
                                 "URL Failed");
    });
}

long frmDesigner::StartDoc(const QString& document) {
    // The result tells only whether xdg-open could be started: 33 if so, 2 if not. What xdg-open
    // then does with the document is not known here.
    return QProcess::startDetached("xdg-open", {document}) ? 33 : 2;
}

// The configuration dialog alone, as the export opens it when no viewer is set.
void frmDesigner::mnuConfigureWOX_Dialog() {
    // The dialog hands a chosen format code to the engine through this callback. exec() returns
    // only once the dialog is closed, so the local object lives long enough.
    frmConfigure dialog([](const std::string& code) { oDesignEngine().SetFormatCode(code); },
                        this);
    dialog.exec();
}

void frmDesigner::mnuConfigureWOX_Click() {
    // Each step runs in its own silent guard, so a failure in the dialog does not keep the stats
    // and the property display from being refreshed.
    auto skip = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    // The order matters: the dialog can change the format code, the stats are worked out after
    // that, and the selected component is shown last with the new results.
    skip([&] { mnuConfigureWOX_Dialog(); });
    skip([&] { RecalcAllStats(); });
    skip([&] {
        if (TreeView1->selectedNode())
            DisplayComponentProperties(TreeView1->selectedKey());
    });
}

void frmDesigner::mnuSaveComponent_Click() {
    QTreeWidgetItem* node = TreeView1->selectedNode();
    if (!node)
        return;
    const std::string key = ComponentTree::keyOf(node).toStdString();
    Component& component = oDesignEngine().components().Item(key);
    // The dialog works on the component itself by reference. The callback refills the component
    // list for the entry now chosen in Combo1, read when the callback runs and not when the dialog
    // opens.
    frmSaveComponent dialog(key, node->text(0).toStdString(), component,
                            [this] { FillComponentList(Combo1->currentText()); }, this);
    dialog.exec();
}

} // namespace corvanta
