// New designs, battlesuit templates and the save question.

#include "ComponentTree.h"
#include "DesignerWindow.h"
#include "ImageLists.h"
#include "PropertyGrid.h"
#include "StatusProgress.h"
#include "TreeAdapter.h"
#include "WarningsPanel.h"
#include "common/AppPath.h"
#include "common/Error.h"
#include "common/SharedHelpers.h"
#include "engine/EngineHolder.h"
#include "files/VehicleFile.h"
#include "options/VehicleVersion.h"
#include "platform/Dialogs.h"
#include "platform/LiteralText.h"
#include "sheets/PropertyRows.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLocale>

#include <QTreeWidgetItem>

#include <climits>
#include <cstdlib>
#include <exception>
#include <string>

namespace corvanta {

namespace {

// Creates, loads and saves designs, and keeps the recent-file entries. A design lives in two
// places that must agree by key, the tree's nodes and the engine's components, so a node whose
// component is not made is removed again. Commands that replace the design first pass
// AskToSaveChanges, then install a fresh engine, fill tree and engine, and finally refresh the
// grid, status text and statistics. VehicleOpen, unsavedChanges, HasFileName and CurrentFilePath
// carry the document's state between commands and decide whether to ask and where to write.
const char* const kFirstTask =
    "As your first task, set the Tech Level and Structural options of the Body.  The default "
    "Tech Level and Structure for the subassemblies or components you will add is determined by "
    "those of the Body.";

// The number a key begins with ("12_" has 12; no leading number counts 0).
long keyNumber(const QString& key) {
    const std::string s = key.toStdString();
    char* end = nullptr;
    long n = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str())
        return 0;
    return n;
}

} // namespace

// One row of the table buildTemplate works through from first to last. A parent must stand in an
// earlier row or be the body, "1_", because a row whose parent is not in the tree is skipped.
struct DesignerWindow::TemplatePart {
    const char* key;
    const char* parent;
    int16_t datatype;
    const char* text;
    int16_t image;
    bool battleSuitVolume;   // BattleSuitVolumeAdded set right after adding
    const char* orientation; // "" when not set
};

// Gives one more than the highest number in the tree, so gaps are not refilled: with "1_", "4_"
// and "3_" the highest is 4 and "5_" is tried first. If a profile is held under the name "5_", the
// result is "6_". An empty tree gives "1_", and no key left throws NoKeyLeft.
QString DesignerWindow::NextComponentKey() const {
    const auto& nodes = designTree->nodes();
    if (nodes.empty())
        return "1_";
    long m = keyNumber(ComponentTree::keyOf(nodes.front()));
    for (const QTreeWidgetItem* n : nodes)
        m = std::max(m, keyNumber(ComponentTree::keyOf(n)));
    // Profiles and weapon links are held under the names users give them,
    // which may look like keys ("3_"): such a name is passed over, as the
    // engine would refuse the key. Key numbers are 16-bit: past the largest
    // there is no key to give, and handing out one in use would corrupt the
    // design.
    const Components* held = hasDesignEngine() ? &designEngine().components() : nullptr;
    for (long n = m + 1; n <= SHRT_MAX; ++n) {
        const QString key = QString::number(n) + "_";
        if (!designTree->contains(key) && !(held && held->contains(key.toStdString())))
            return key;
    }
    throw Error(err::NoKeyLeft);
}

bool DesignerWindow::AskToSaveChanges() {
    // A value still in the grid's editor is part of the design the question
    // is about: taken later, it would be lost with the design, or written
    // into the next one.
    propertyGrid->finishEditing();
    if (!VehicleOpen || !unsavedChanges)
        return true;
    MsgResult answer =
        dialogs().messageBox("Save changes to current vehicle?", MsgButtons::YesNoCancel,
                             MsgIcon::Information, "Save Confirmation");
    switch (answer) {
    case MsgResult::No:
        return true;
    case MsgResult::Yes:
        // A cancelled file dialog or a failed write comes back as false, so the calling command
        // stops and the design stays open.
        return SaveVehicle();
    default:
        return false;
    }
}

// On true the tree is empty and the engine released, so the caller must install a new engine
// before it adds a component. On false nothing of the open design has been dropped.
bool DesignerWindow::PrepareNewDesign() {
    if (!AskToSaveChanges())
        return false;
    // The copy buffer refers to components by key, and keys start again at "1_" in the next
    // design, where a remembered "2_" would name a different part.
    forgetCopy();
    releaseDesignEngine();
    setWindowTitle("untitled - Corvanta");
    CurrentFilePath = "untitled";
    designTree->removeAllNodes();
    ResetStatisticsPanel();
    FillListViewDefaults();
    unsavedChanges = false;
    // Without a file name the next SaveVehicle goes to saveAs, which recognises "untitled" and
    // leaves the dialog's name box empty.
    HasFileName = false;
    VehicleOpen = true;
    // The panel is emptied before the first-task hint is added, otherwise the hint would be wiped
    // with the old warnings.
    warningsPanel->setText(QString());
    AddWarning(1, kFirstTask);
    return true;
}

void DesignerWindow::LoadNewVehicle() {
    newVehicle();
}

void DesignerWindow::newVehicle() {
    if (!PrepareNewDesign())
        return;
    // PrepareNewDesign has emptied the tree, so this is "1_", the key under which loading and
    // saving look up the body. No engine is installed yet, which NextComponentKey allows for.
    const QString key = NextComponentKey();
    QTreeWidgetItem* node = designTree->addNode(QString(), key, "Body", 44);
    DesignEngine& engine = installDesignEngine(makeDesignEngine());
    const ProgramSettings& s = Settings();
    // The window is the engine's WarningSink, so this comes before AddComponent to have warnings
    // from adding the body reach it.
    engine.SetWarningPanel(this);
    engine.SetFormatCode(s.FormatCode);
    bool made = false;
    try {
        made = engine.AddComponent(1, key.toStdString(), "", 44, "Body", false);
    } catch (...) {
        // The node was added first, so it is taken back before the failure goes on; the tree would
        // otherwise show a body the engine lacks.
        designTree->removeNode(key);
        throw;
    }
    if (!made) {
        designTree->removeNode(key);
        return;
    }
    Component& body = engine.components().Item(key.toStdString());
    body.set("Datatype", Value(int16_t(1)));
    body.set("BattleSuit", Value("none"));
    body.set("key", Value(key.toStdString()));
    body.set("component", Value(node->text(0).toStdString()));
    body.set("Image", Value(static_cast<int16_t>(ComponentTree::imageOf(node))));
    body.set("Description", Value("Body"));
    body.set("customDescription", Value("Body"));
    // The author details are copied from the settings into the body, so later changes to the
    // settings do not alter this design's values.
    body.set("Author", Value(s.AuthorName));
    body.set("CopyrightDate", Value(s.AuthorCopyright));
    body.set("Email", Value(s.AuthorEmail));
    body.set("URL", Value(s.AuthorURL));
    body.set("Header", Value(s.AuthorHeader));
    body.set("Footer", Value(s.AuthorFooter));
    body.set("UseSurfaceAreaTable", Value(s.UseSurfaceAreaTable));
    designTree->selectNode(node);
    finishNewDesign(key);
}

// The body passes an empty parentKey, other parts the key of a node already in the tree. A refusal
// ends in a warning and a normal return, so callers must look the component up to learn whether it
// was made; an exception is passed on.
void DesignerWindow::addDesignNode(const QString& parentKey, const QString& key,
                                   const QString& text, int image, int datatype) {
    designTree->addNode(parentKey, key, text, image);
    // A node whose component the engine refuses or fails on is taken out
    // again, so the tree never shows a part the design does not hold.
    bool made = false;
    try {
        made = designEngine().AddComponent(static_cast<int16_t>(datatype), key.toStdString(),
                                           parentKey.toStdString(), static_cast<int16_t>(image),
                                           text.toStdString(), false);
    } catch (...) {
        designTree->removeNode(key);
        throw;
    }
    if (!made) {
        designTree->removeNode(key);
        AddWarning(1, "The design engine refused the template's " + text.toStdString() + ".");
    }
}

// Builds the body under "1_", then adds the parts in table order and selects selectKey. The design
// being replaced is asked about first, and a Cancel there leaves it as it was. formatBeforeBody
// only decides whether the engine gets its format code before or after the body is added.
void DesignerWindow::buildTemplate(const char* battleSuit, const std::vector<TemplatePart>& parts,
                                   bool formatBeforeBody, const QString& selectKey) {
    if (!PrepareNewDesign())
        return;
    const ProgramSettings& s = Settings();
    DesignEngine& engine = installDesignEngine(makeDesignEngine());
    if (formatBeforeBody)
        engine.SetFormatCode(s.FormatCode);
    addDesignNode(QString(), "1_", "Body", 44, 1);
    if (!formatBeforeBody)
        engine.SetFormatCode(s.FormatCode);
    // addDesignNode reports a refused body only by a warning, so the lookup is what shows it.
    // Without a body no part would have a parent.
    Component* body = engine.components().find("1_");
    if (!body)
        return;
    body->set("TL", Value(int16_t(8)));
    body->set("BattleSuit", Value(battleSuit));
    body->set("BattleSuitVolumeAdded", Value(true));
    body->set("component", Value("Body"));
    body->set("UseSurfaceAreaTable", Value(s.UseSurfaceAreaTable));
    for (const TemplatePart& p : parts) {
        // A refused part takes its children with it: if arm "4_" was refused, its node is gone and
        // the motor "5_" is passed over, while arm "6_" is still tried.
        if (!designTree->contains(p.parent))
            continue;
        addDesignNode(p.parent, p.key, p.text, p.image, p.datatype);
        Component* c = engine.components().find(p.key);
        if (!c)
            continue;
        if (p.battleSuitVolume)
            c->set("BattleSuitVolumeAdded", Value(true));
        // An empty string means the table gives no orientation, and the component keeps the value
        // it has.
        if (*p.orientation)
            c->set("Orientation", Value(p.orientation));
        // The node exists here, since addDesignNode removes it whenever the component is not made
        // and c was found. For "5_" the walk expands "4_" and then "1_".
        if (p.datatype == 601 || p.datatype == 203) {
            // A motor is made visible, so the arms and legs show expanded.
            for (QTreeWidgetItem* up = designTree->node(p.key)->parent(); up; up = up->parent())
                up->setExpanded(true);
        }
    }
    body->set("Author", Value(s.AuthorName));
    body->set("CopyrightDate", Value(s.AuthorCopyright));
    body->set("Email", Value(s.AuthorEmail));
    body->set("URL", Value(s.AuthorURL));
    body->set("Header", Value(s.AuthorHeader));
    body->set("Footer", Value(s.AuthorFooter));
    // The part to select may have been refused or skipped. The body is there in any case, as the
    // method returned earlier without it.
    QTreeWidgetItem* selected = designTree->node(selectKey);
    if (!selected)
        selected = designTree->node("1_");
    designTree->selectNode(selected);
    finishNewDesign(ComponentTree::keyOf(selected));
}

void DesignerWindow::newBattlesuitPilotInBody() {
    buildTemplate("Pilot in Body",
                  {{"2_", "1_", 316, "non form fitting battlesuit system", 58, false, ""}}, true,
                  "2_");
}

// The turret is a child of the body beside the battlesuit system, and only the turret gets
// BattleSuitVolumeAdded set.
void DesignerWindow::newBattlesuitPilotInTurret() {
    buildTemplate("Pilot in Turret",
                  {{"2_", "1_", 316, "non form fitting battlesuit system", 58, false, ""},
                   {"3_", "1_", 14, "turret", 24, true, ""}},
                  false, "2_");
}

// Each limb comes directly before its motor, because the motor names it as parent: "5_" sits in
// arm "4_" and "7_" in arm "6_". Only the second arm is given an orientation. The selection falls
// on "7_", that arm's motor.
void DesignerWindow::newBattlesuitFormFitting() {
    buildTemplate("Form Fitting",
                  {{"2_", "1_", 323, "form fitting battlesuit system", 58, false, ""},
                   {"3_", "1_", 14, "turret", 24, true, ""},
                   {"4_", "1_", 17, "arm", 14, true, ""},
                   {"5_", "4_", 601, "arm motor", 66, false, ""},
                   {"6_", "1_", 17, "arm", 14, true, "right"},
                   {"7_", "6_", 601, "arm motor", 66, false, ""},
                   {"8_", "1_", 5, "leg", 12, true, ""},
                   {"9_", "8_", 203, "leg motor", 110, false, ""},
                   {"10_", "1_", 5, "leg", 12, true, ""},
                   {"11_", "10_", 203, "leg motor", 110, false, ""}},
                  false, "7_");
}

// Needs the new engine installed and selectedKey in the tree. The menu switch follows the
// settings, from which the body has just taken the same value, and the statistics are worked out
// last, when the design is complete.
void DesignerWindow::finishNewDesign(const QString& selectedKey) {
    showSurfaceAreaSwitch(Settings().UseSurfaceAreaTable);
    DisplayComponentProperties(selectedKey);
    if (Component* c = designEngine().components().find(selectedKey.toStdString()))
        setStatusText(QString::fromStdString(c->get("PrintOutput").toString()));
    RecalcAllStats();
}

namespace {

// Pairs of caption and pattern separated by bars, used by both the open and the save dialog.
const char* const kVehicleFilter = "Vehicle files (*.veh)|*.veh|All files (*.*)|*.*";

// A remembered folder may have been removed or renamed since it was stored, so it is used only
// while it still is a directory.
std::string existingFolderOr(const std::string& folder, const std::string& fallback) {
    return !folder.empty() && QFileInfo(QString::fromStdString(folder)).isDir() ? folder : fallback;
}

// "designs/tank.veh" gives "tank.veh", and a path without a slash is returned whole.
std::string fileNameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// The save question comes before the file dialog, so cancelling the dialog afterwards leaves the
// current design open.
void DesignerWindow::openVehicle() {
    if (!AskToSaveChanges())
        return;
    FileDialogRequest request;
    request.filter = kVehicleFilter;
    request.initialDir = existingFolderOr(Settings().VehiclesOpenPath, AppPath());
    std::optional<std::string> path = dialogs().openFile(request);
    if (!path)
        return;
    try {
        // A false result needs no handling, as LoadVehicle has by then put a new, empty design in
        // place.
        LoadVehicle(QString::fromStdString(*path));
    } catch (const std::exception&) {
        // Open ends silently on a failure after the file was read.
    }
}

// Does not ask about unsaved changes: openVehicle and openRecentFile do that first. The old engine
// is replaced before the file is read, so there is no way back to the old design, and a file that
// cannot be loaded ends in a new one and false.
bool DesignerWindow::LoadVehicle(const QString& filePath) {
    const std::string path = filePath.toStdString();
    forgetCopy();
    DesignEngine& engine = installDesignEngine(makeDesignEngine());
    TreeAdapter tree(*designTree);
    StatusProgress progress(*this);
    grid().ClearRows();
    std::string listRepairs;
    if (!LoadVehicleFile(path, engine, tree, progress, dialogs(), &listRepairs)) {
        // With this false, the AskToSaveChanges inside newVehicle returns true at once, even if
        // unsavedChanges is still set from the old design.
        VehicleOpen = false; // the old design is gone already: nothing to ask
        newVehicle();
        // A file that failed to load is taken off the recent entries, so the menu does not offer
        // it again.
        DeleteRecentFile(filePath);
        return false;
    }
    ResetStatisticsPanel();
    CurrentFilePath = filePath;
    // The next open dialog starts in this folder.
    Settings().VehiclesOpenPath = ExtractPath(path);
    QCoreApplication::processEvents();
    const std::string name = fileNameOf(path);
    AddRecentFile(filePath, QString::fromStdString(name));
    engine.SetFormatCode(Settings().FormatCode);
    setWindowTitle(literalTitle(QString::fromStdString(name)) + " - Corvanta");
    VehicleOpen = true;
    unsavedChanges = false;
    HasFileName = true;
    // A file may load without any nodes; then nothing is selected and the grid stays empty.
    if (!designTree->nodes().empty()) {
        designTree->selectNode(designTree->nodes().front());
        DisplayComponentProperties(designTree->selectedKey());
    }
    setStatusText(QString::fromStdString(name + " created with WOX version " + LoadedFileMajor() +
                                         "." + LoadedFileMinor() + "." + LoadedFileRevision()));
    RecalcAllStats();
    RefreshPerformanceProfileList();
    // Clears the panel once loading and recalculation are over. The list repairs were collected in
    // a string for this reason: added to the panel earlier, they would be lost here.
    warningsPanel->setText(QString());
    AddWarning(1, kFirstTask);
    if (!listRepairs.empty())
        AddWarning(1, listRepairs);
    // The switch follows the loaded design and not the settings, unlike for a new design. A
    // missing body or value counts as off.
    bool surface = false;
    if (Component* body = engine.components().find("1_"))
        surface = body->number("UseSurfaceAreaTable", 0) != 0;
    showSurfaceAreaSwitch(surface);
    return true;
}

namespace {

// Writes the design to `path`, showing the writer's progress in the status
// panel, which gets its text back afterwards, also after a failure. Throws
// what the writer throws.
void writeDesign(DesignerWindow& window, const std::string& path) {
    const QString before = window.statusText();
    window.setStatusPicture(ImageLists::toolPixmap(8));
    window.setStatusText("serializing vehicle data...");
    // Runs on both ways out of the write. The picture is emptied, while the text goes back to what
    // was read before the "serializing" message replaced it.
    auto restore = [&] {
        window.setStatusPicture(QPixmap());
        window.setStatusText(before);
    };
    TreeAdapter tree(*window.designTree);
    StatusProgress progress(window);
    try {
        SaveVehicleFile(path, designEngine(), tree, progress);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// "Error in <procedure>:  <number> <description>" for a failed save.
std::string saveFailure(const char* procedure, const std::exception& failure) {
    // An exception that is not an Error carries no number, so InvalidCall's number is reported
    // with the text of what().
    const auto* e = dynamic_cast<const Error*>(&failure);
    return std::string("Error in ") + procedure + ":  " +
           std::to_string(e ? e->number() : err::InvalidCall) + " " +
           (e ? e->description() : std::string(failure.what()));
}

} // namespace

// A design without a file goes through saveAs, whose result is passed on. True means the file was
// written, and AskToSaveChanges relies on that before it lets a design be discarded.
bool DesignerWindow::SaveVehicle() {
    if (!HasFileName)
        return saveAs();
    // Takes a value still being typed into the design before it is written. saveAs does this
    // itself, so the branch above needs no such call.
    propertyGrid->finishEditing();
    try {
        writeDesign(*this, CurrentFilePath.toStdString());
    } catch (const std::exception& e) {
        // The design stays marked as changed: nothing was written.
        AddWarning(1, saveFailure("SaveVehicle", e));
        return false;
    }
    UpdateVehicleVersionAndCopyRight();
    unsavedChanges = false;
    return true;
}

// The result can be dropped: a failed write has already been put in the warnings, and a cancelled
// dialog needs no message.
void DesignerWindow::save() {
    SaveVehicle();
}

bool DesignerWindow::saveAs() {
    propertyGrid->finishEditing();
    FileDialogRequest request;
    request.initialDir = existingFolderOr(Settings().VehiclesSavePath, AppPath());
    // "untitled" marks a design without a file and is not offered as a name.
    request.fileName =
        CurrentFilePath == "untitled" ? std::string() : CurrentFilePath.toStdString();
    request.defaultExt = "veh";
    request.filter = kVehicleFilter;
    std::optional<std::string> path = dialogs().saveFile(request);
    if (!path)
        return false;
    // The design takes the new name only once its file is written: a name
    // whose file failed would be retried by the next save and by the save
    // question at closing, and would stand in the recent list.
    try {
        QCoreApplication::processEvents();
        writeDesign(*this, *path);
    } catch (const std::exception& e) {
        AddWarning(1, saveFailure("mnuSaveAs_Click", e));
        return false;
    }
    // Once the file is written the save counts as done, so what follows runs in separate steps. If
    // raising the version throws, that is reported, and the title and recent entries are still
    // brought up to date.
    auto step = [](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            AddWarning(1, saveFailure("mnuSaveAs_Click", e));
        }
    };
    step([&] {
        CurrentFilePath = QString::fromStdString(*path);
        Settings().VehiclesSavePath = ExtractPath(*path);
        HasFileName = true;
    });
    step([&] { UpdateVehicleVersionAndCopyRight(); });
    // Stands outside the steps so that a failure in one of them cannot leave a written design
    // marked as changed.
    unsavedChanges = false;
    const std::string title = fileNameOf(*path);
    step([&] { setWindowTitle(literalTitle(QString::fromStdString(title)) + " - Corvanta"); });
    step([&] { AddRecentFile(CurrentFilePath, QString::fromStdString(title)); });
    return true;
}

// Works on the body under "1_". The date is written with the English month name, a comma and the
// four-digit year, whatever the system's language, so the text in the design does not depend on
// where it was saved.
void DesignerWindow::UpdateVehicleVersionAndCopyRight() {
    Component& body = designEngine().components().Item("1_");
    const QString date = QLocale(QLocale::English).toString(QDate::currentDate(), "MMMM, yyyy");
    body.set("CopyrightDate", Value(date.toStdString()));
    body.set("Version", Value(RaisedVersion(body.get("Version").toString())));
}

// The index is not checked, so it must be below the array's size. The full path lives in the
// action's data, because the caption is altered for display and could not be compared or opened.
QString DesignerWindow::recentPath(size_t index) const {
    return recentFileActions[index]->data().toString();
}

void DesignerWindow::setRecentPath(size_t index, const QString& path) {
    // The entry shows the path as it is: "&" would otherwise mark a shortcut.
    recentFileActions[index]->setData(path);
    recentFileActions[index]->setText(literalCaption(path));
}

// Slot 0 is left out, as it holds no path. An empty path matches a cleared slot, which makes
// AddRecentFile ignore it while one is free.
bool DesignerWindow::IsRecentFile(const QString& path) const {
    for (size_t i = 1; i < recentFileActions.size(); ++i)
        if (recentPath(i) == path)
            return true;
    return false;
}

// A path already listed keeps its place. Otherwise the entries move down one and the last drops
// out: a, b, c, d, e with f added becomes f, a, b, c, d.
void DesignerWindow::AddRecentFile(const QString& path, const QString& /*name*/) {
    if (IsRecentFile(path))
        return;
    // Runs from the last slot upwards, so each path is copied on before its slot is overwritten.
    for (size_t i = recentFileActions.size() - 1; i >= 2; --i) {
        setRecentPath(i, recentPath(i - 1));
        recentFileActions[i]->setVisible(true);
    }
    setRecentPath(1, path);
    recentFileActions[1]->setVisible(true);
    // The shift made every slot visible, including those that received an empty path, so these are
    // hidden again.
    for (size_t i = 1; i < recentFileActions.size(); ++i)
        if (recentPath(i).isEmpty())
            recentFileActions[i]->setVisible(false);
    // Slot 0 is no file entry; it is only shown once the first entry has a path.
    if (!recentPath(1).isEmpty())
        recentFileActions[0]->setVisible(true);
}

// The slot is emptied and hidden but the others do not close up: removing b from a, b, c leaves a,
// empty, c. The gap moves down with the next added file.
void DesignerWindow::DeleteRecentFile(const QString& path) {
    for (size_t i = 1; i < recentFileActions.size(); ++i) {
        if (recentPath(i) == path) {
            setRecentPath(i, QString());
            recentFileActions[i]->setVisible(false);
        }
    }
}

void DesignerWindow::openRecentFile(int index) {
    // Slot 0 is refused because it stands for no file, and the upper limit keeps the index inside
    // the array.
    if (index < 1 || index >= static_cast<int>(recentFileActions.size()))
        return;
    if (!AskToSaveChanges())
        return;
    LoadVehicle(recentPath(static_cast<size_t>(index)));
}

} // namespace corvanta
