// New designs, battlesuit templates and the save question.

#include "ComponentTree.h"
#include "WarningsPanel.h"
#include "common/Error.h"
#include "engine/EngineHolder.h"
#include "frmDesigner.h"
#include "platform/Dialogs.h"

#include <QTreeWidgetItem>

#include <climits>
#include <cstdlib>

namespace corvanta {

namespace {

const char* const kFirstTask =
    "As your first task, set the Tech Level and Structural options of the Body.  The default "
    "Tech Level and Structure for the subassemblies or components you will add is determined by "
    "those of the Body.";

// The number a key begins with ("12_" has 12; no leading number counts 0).
long keyNumber(const QString& key) {
    const std::string s = key.toStdString();
    char* end = nullptr;
    // Reading stops at the first character that is not part of the number, here the underscore. A
    // number too large for long comes back as the largest long, which NextComponentKey() then
    // rejects as past the limit.
    long n = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str())
        return 0;
    return n;
}

} // namespace

// One row of a battlesuit template, added by buildTemplate() in list order. A parent must come
// before its children, and parent names a key from an earlier row or the Body's "1_".
struct frmDesigner::TemplatePart {
    const char* key;
    const char* parent;
    int16_t datatype;
    const char* text;
    int16_t image;
    bool battleSuitVolume; // BattleSuitVolumeAdded set right after adding
    const char* orientation; // "" when not set
};

// Returns one more than the highest number in the tree, so gaps are not filled: with "1_", "7_"
// and "3_" the result is "8_". The last key it can give is "32767_"; once the tree holds that one,
// it throws. An empty tree gives "1_".
QString frmDesigner::NextComponentKey() const {
    const auto& nodes = TreeView1->nodes();
    if (nodes.empty())
        return "1_";
    long m = keyNumber(ComponentTree::keyOf(nodes.front()));
    for (const QTreeWidgetItem* n : nodes)
        m = std::max(m, keyNumber(ComponentTree::keyOf(n)));
    // Key numbers are 16-bit: past the largest there is no key to give, and
    // handing out one the tree holds would corrupt the design.
    if (m >= SHRT_MAX)
        throw Error(err::NoKeyLeft);
    return QString::number(m + 1) + "_";
}

// Guards PrepareNewDesign(). Only No, or a Yes for which SaveVehicle() returns true, lets a
// changed design be replaced; answers that are neither Yes nor No count as Cancel.
bool frmDesigner::AskToSaveChanges() {
    if (!VehicleOpen || !bChangedFlag)
        return true;
    MsgResult answer = dialogs().messageBox("Save changes to current vehicle?",
                                            MsgButtons::YesNoCancel, MsgIcon::Information,
                                            "Save Confirmation");
    switch (answer) {
    case MsgResult::No:
        return true;
    case MsgResult::Yes:
        return SaveVehicle();
    default:
        return false;
    }
}

// The common start of the plain new design and the battlesuit templates. False means the user
// stopped it and nothing was touched; after true the old engine is released and the caller must
// install a new one.
bool frmDesigner::PrepareNewDesign() {
    if (!AskToSaveChanges())
        return false;
    releaseDesignEngine();
    setWindowTitle("untitled - Corvanta");
    CurrentFilePath = "untitled";
    TreeView1->removeAllNodes();
    ResetStatisticsPanel();
    FillListViewDefaults();
    // Set after the tree and lists are reset, so a change flag raised by those steps would not
    // survive into the new design.
    bChangedFlag = false;
    HasFileName = false;
    VehicleOpen = true;
    // Comes before the first-task message, which would otherwise be erased.
    txtInfo->setText(QString());
    AddWarning(1, kFirstTask);
    return true;
}

void frmDesigner::LoadNewVehicle() { mnuNewVehicle_Click(); }

// Adds the Body to the tree first and then to a newly installed engine, both under one key. The
// tree has just been emptied by PrepareNewDesign(), so NextComponentKey() starts again at "1_".
void frmDesigner::mnuNewVehicle_Click() {
    if (!PrepareNewDesign())
        return;
    const QString key = NextComponentKey();
    QTreeWidgetItem* node = TreeView1->addNode(QString(), key, "Body", 44);
    DesignEngine& engine = installDesignEngine(makeDesignEngine());
    const ProgramSettings& s = Settings();
    engine.SetWarningPanel(this);
    engine.SetFormatCode(s.FormatCode);
    // If the engine refuses the Body, its node is taken out again so that tree and engine stay in
    // step, and the remaining setup is skipped.
    if (!engine.AddComponent(1, key.toStdString(), "", 44, "Body", false)) {
        TreeView1->removeNode(key);
        return;
    }
    Component& body = engine.components().Item(key.toStdString());
    body.set("Datatype", Value(int16_t(1)));
    body.set("BattleSuit", Value("none"));
    body.set("key", Value(key.toStdString()));
    // Text and image are read back from the node, so the component carries what the tree shows.
    body.set("component", Value(node->text(0).toStdString()));
    body.set("Image", Value(static_cast<int16_t>(ComponentTree::imageOf(node))));
    body.set("Description", Value("Body"));
    body.set("customDescription", Value("Body"));
    body.set("Author", Value(s.AuthorName));
    body.set("CopyrightDate", Value(s.AuthorCopyright));
    body.set("Email", Value(s.AuthorEmail));
    body.set("URL", Value(s.AuthorURL));
    body.set("Header", Value(s.AuthorHeader));
    body.set("Footer", Value(s.AuthorFooter));
    body.set("UseSurfaceAreaTable", Value(s.UseSurfaceAreaTable));
    TreeView1->selectNode(node);
    finishNewDesign(key);
}

// A refusal is not returned to the caller, only undone and reported as a warning; buildTemplate()
// therefore looks the component up by key after each call.
void frmDesigner::addDesignNode(const QString& parentKey, const QString& key, const QString& text,
                                int image, int datatype) {
    TreeView1->addNode(parentKey, key, text, image);
    // A node whose component the engine refuses is taken out again, so the
    // tree never shows a part the design does not hold.
    if (!oDesignEngine().AddComponent(static_cast<int16_t>(datatype), key.toStdString(),
                                      parentKey.toStdString(), static_cast<int16_t>(image),
                                      text.toStdString(), false)) {
        TreeView1->removeNode(key);
        AddWarning(1, "The design engine refused the template's " + text.toStdString() + ".");
    }
}

// Builds a design from a Body and a list of parts. Parts the engine refuses are left out and the
// rest still go in; only a refused Body ends the work early.
void frmDesigner::buildTemplate(const char* battleSuit, const std::vector<TemplatePart>& parts,
                                bool formatBeforeBody, const QString& selectKey) {
    if (!PrepareNewDesign())
        return;
    const ProgramSettings& s = Settings();
    DesignEngine& engine = installDesignEngine(makeDesignEngine());
    // The format code is set exactly once, before or after the Body is added, as the template
    // asks: the pilot-in-body suit has it before, the other two after.
    if (formatBeforeBody)
        engine.SetFormatCode(s.FormatCode);
    addDesignNode(QString(), "1_", "Body", 44, 1);
    if (!formatBeforeBody)
        engine.SetFormatCode(s.FormatCode);
    // This pointer is used again after the loop, so adding further components must leave the Body
    // where it is stored.
    Component* body = engine.components().find("1_");
    if (!body)
        return;
    body->set("TL", Value(int16_t(8)));
    body->set("BattleSuit", Value(battleSuit));
    body->set("BattleSuitVolumeAdded", Value(true));
    body->set("component", Value("Body"));
    body->set("UseSurfaceAreaTable", Value(s.UseSurfaceAreaTable));
    for (const TemplatePart& p : parts) {
        // A part whose parent was refused is skipped. If arm "4_" is missing, for instance, its
        // motor "5_" is not added either.
        if (!TreeView1->contains(p.parent))
            continue;
        addDesignNode(p.parent, p.key, p.text, p.image, p.datatype);
        // Null when addDesignNode() had to take the part out again; there is then nothing to set
        // and no node to expand.
        Component* c = engine.components().find(p.key);
        if (!c)
            continue;
        if (p.battleSuitVolume)
            c->set("BattleSuitVolumeAdded", Value(true));
        // Tests the first character, so an empty text means no orientation. The pointer itself
        // must not be null.
        if (*p.orientation)
            c->set("Orientation", Value(p.orientation));
        // These are the datatypes of the arm and leg motors in the templates. For motor "5_" the
        // walk expands arm "4_" and then Body "1_".
        if (p.datatype == 601 || p.datatype == 203) {
            // A motor is made visible, so the arms and legs show expanded.
            for (QTreeWidgetItem* up = TreeView1->node(p.key)->parent(); up; up = up->parent())
                up->setExpanded(true);
        }
    }
    body->set("Author", Value(s.AuthorName));
    body->set("CopyrightDate", Value(s.AuthorCopyright));
    body->set("Email", Value(s.AuthorEmail));
    body->set("URL", Value(s.AuthorURL));
    body->set("Header", Value(s.AuthorHeader));
    body->set("Footer", Value(s.AuthorFooter));
    // The wanted part may have been refused or skipped. The Body is then selected instead; its
    // node exists, because the engine accepted it above.
    QTreeWidgetItem* selected = TreeView1->node(selectKey);
    if (!selected)
        selected = TreeView1->node("1_");
    TreeView1->selectNode(selected);
    finishNewDesign(ComponentTree::keyOf(selected));
}

// The Body gets a single part, the battlesuit system "2_", which is also the part selected at the
// end.
void frmDesigner::mnuBattleSuitBody_Click() {
    buildTemplate("Pilot in Body",
                  {{"2_", "1_", 316, "non form fitting battlesuit system", 58, false, ""}}, true,
                  "2_");
}

// The turret hangs from the Body beside the battlesuit system, not beneath it, and is marked as
// having its battlesuit volume added.
void frmDesigner::mnuBattleSuitTurret_Click() {
    buildTemplate("Pilot in Turret",
                  {{"2_", "1_", 316, "non form fitting battlesuit system", 58, false, ""},
                   {"3_", "1_", 14, "turret", 24, true, ""}},
                  false, "2_");
}

// Each limb hangs from the Body and is followed at once by its motor, which names it as parent.
// The second arm, "6_", is the only part given an orientation, and its motor "7_" ends up
// selected. When the whole list is accepted, the next free key is "12_".
void frmDesigner::mnuBattleSuitFF_Click() {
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

// The common end of new designs and templates. It needs the engine installed and the key's
// component in place, because the properties, the status text and the statistics are drawn from
// the finished design.
void frmDesigner::finishNewDesign(const QString& selectedKey) {
    showSurfaceAreaSwitch(Settings().UseSurfaceAreaTable);
    DisplayComponentProperties(selectedKey);
    // Uses find() and a null test, so a key without a component leaves the status text as it was.
    if (Component* c = oDesignEngine().components().find(selectedKey.toStdString()))
        setStatusText(QString::fromStdString(c->get("PrintOutput").toString()));
    RecalcAllStats();
}

bool frmDesigner::LoadVehicle(const QString& path) {
    // Reading vehicle files is not part of this build yet: every load fails
    // the way an unreadable file does and leaves a new design.
    Q_UNUSED(path);
    dialogs().messageBox("Unable to load file.  Vehicle file is either invalid or corrupt.");
    VehicleOpen = false;
    mnuNewVehicle_Click();
    return false;
}

bool frmDesigner::SaveVehicle() {
    // New designs have HasFileName cleared by PrepareNewDesign(), so saving one leads to the file
    // dialog.
    if (!HasFileName)
        return mnuSaveAs_Click();
    return false;
}

bool frmDesigner::mnuSaveAs_Click() {
    FileDialogRequest request;
    request.initialDir = Settings().VehiclesSavePath;
    request.filter = "Vehicle Files (*.veh)|*.veh";
    request.defaultExt = "veh";
    std::optional<std::string> path = dialogs().saveFile(request);
    // No path means no file was chosen. The false travels back through SaveVehicle() to
    // AskToSaveChanges(), which stops the command that wanted to replace the design.
    if (!path)
        return false;
    AddWarning(1, "Error in mnuSaveAs_Click:  Vehicle files cannot be written by this build.");
    return false;
}

} // namespace corvanta
