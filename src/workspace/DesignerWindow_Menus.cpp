// The menu bar, the command toolbar and the commands that have no other
// home: the surface-area-table switch, recalculation, the warnings panel,
// the profile chooser and the version message.

#include "AboutBox.h"
#include "ComponentTree.h"
#include "DesignerWindow.h"
#include "ImageLists.h"
#include "NotesEditor.h"
#include "WarningsPanel.h"
#include "common/CommandGuard.h"
#include "common/Version.h"
#include "engine/EngineHolder.h"
#include "options/VehicleOptionsDialog.h"
#include "platform/Dialogs.h"
#include "stats/DesignCheckDialog.h"
#include "stats/FuelAssignmentDialog.h"
#include "stats/PowerAssignmentDialog.h"
#include "stats/ProfileManager.h"
#include "stats/WeaponLinksDialog.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace corvanta {

QAction* DesignerWindow::addCommand(QMenu* menu, const QString& name, const QString& caption,
                                    const QKeySequence& shortcut, std::function<void()> command,
                                    bool enabled) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    a->setEnabled(enabled);
    const std::string commandName = (name + "_Click").toStdString();
    if (command)
        connect(a, &QAction::triggered, this,
                [commandName, command] { runCommand(commandName.c_str(), command); });
    m_actions.insert(name, a);
    return a;
}

QAction* DesignerWindow::action(const QString& name) const {
    return m_actions.value(name, nullptr);
}

QToolButton* DesignerWindow::toolbarButton(int index) const {
    return index >= 1 && index <= 11 ? m_toolbarButtons[static_cast<size_t>(index)] : nullptr;
}

void DesignerWindow::buildMenus() {
    QMenu* mnuFile = menuBar()->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    QMenu* mnuNew = mnuFile->addMenu("&New");
    mnuNew->setObjectName("mnuNew");
    addCommand(mnuNew, "mnuNewVehicle", "Vehicle", QKeySequence("Ctrl+N"),
               [this] { mnuNewVehicle_Click(); });
    addCommand(mnuNew, "mnuBattleSuitFF", "Battlesuit - Form Fitting ", {},
               [this] { mnuBattleSuitFF_Click(); });
    addCommand(mnuNew, "mnuBattleSuitBody", "Battlesuit - Pilot in Body", {},
               [this] { mnuBattleSuitBody_Click(); });
    addCommand(mnuNew, "mnuBattleSuitTurret", "Battlesuit - Pilot in Turret", {},
               [this] { mnuBattleSuitTurret_Click(); });
    addCommand(mnuFile, "mnuOpen", "&Open", QKeySequence("Ctrl+O"), [this] { mnuOpen_Click(); });
    mnuFile->addSeparator();
    addCommand(mnuFile, "mnuSave", "&Save", QKeySequence("Ctrl+S"), [this] { mnuSave_Click(); });
    addCommand(mnuFile, "mnuSaveAs", "Save &As", QKeySequence("F12"),
               [this] { mnuSaveAs_Click(); });
    mnuFile->addSeparator();
    QMenu* mnuExport = mnuFile->addMenu("&Export");
    mnuExport->setObjectName("mnuExport");
    addCommand(mnuExport, "mnuTextSlim", "&Text File (slimline)", QKeySequence("Ctrl+T"),
               [this] { ExportFile("Text Slim"); });
    addCommand(mnuExport, "mnuText", "Te&xt File (classic)", {}, [this] { ExportFile("Text"); });
    addCommand(mnuExport, "mnuHTML_Tables", "&HTML (Tables)", QKeySequence("Ctrl+H"),
               [this] { ExportFile("New HTML"); });
    addCommand(mnuExport, "mnuHTML_classic", "HT&ML (classic)", {},
               [this] { ExportFile("Class HTML"); });
    for (size_t i = 0; i < mnuRecent.size(); ++i) {
        QAction* a = i == 0 ? mnuFile->addSeparator() : mnuFile->addAction(QString());
        a->setObjectName(QString("mnuRecent%1").arg(i));
        a->setVisible(false);
        mnuRecent[i] = a;
        if (i > 0) {
            const int index = static_cast<int>(i);
            connect(a, &QAction::triggered, this, [this, index] {
                runCommand("mnuRecent_Click", [this, index] { mnuRecent_Click(index); });
            });
        }
    }
    mnuFile->addSeparator();
    addCommand(mnuFile, "mnuExit", "E&xit", {}, [this] { close(); });

    QMenu* mnuConfigure = menuBar()->addMenu("&Vehicle");
    mnuConfigure->setObjectName("mnuConfigure");
    addCommand(mnuConfigure, "mnuOptions", "&Options", QKeySequence("Ctrl+I"),
               [this] { mnuOptions_Click(); });
    addCommand(mnuConfigure, "mnuPerformanceProfiles", "&Performance Profiles",
               QKeySequence("Ctrl+P"), [this] { mnuPerformanceProfiles_Click(); });
    addCommand(mnuConfigure, "mnuPowerSystemProfiles", "Power &System Profiles",
               QKeySequence("Ctrl+R"), [this] { mnuPowerSystemProfiles_Click(); });
    addCommand(mnuConfigure, "mnuFuelUsingSystemProfiles", "&Fuel Using Systems",
               QKeySequence("Ctrl+F"), [this] { mnuFuelUsingSystemProfiles_Click(); });
    addCommand(mnuConfigure, "mnuWeaponLinks", "&Weapon Links", QKeySequence("Ctrl+W"),
               [this] { mnuWeaponLinks_Click(); });

    QMenu* mnuTools = menuBar()->addMenu("&Tools");
    mnuTools->setObjectName("mnuTools");
    addCommand(mnuTools, "mnuDesignCheck", "&Design Check", QKeySequence("F1"),
               [this] { mnuDesignCheck_Click(); });
    addCommand(mnuTools, "mnuConfigureWOX", "&Configure", {}, [this] { mnuConfigureWOX_Click(); });
    QAction* surface = addCommand(mnuTools, "mnuUseSurfaceAreaTable", "&Use Surface Area Table",
                                  {}, [this] { mnuUseSurfaceAreaTable_Click(); });
    surface->setCheckable(true);
    mnuTools->addSeparator();
    addCommand(mnuTools, "mnuRecalc", "Recalc All Stats", QKeySequence("F5"),
               [this] { mnuRecalc_Click(); });
    addCommand(mnuTools, "mnuClearMessages", "C&lear Warning Panel Messages", QKeySequence("F6"),
               [this] { mnuClearMessages_Click(); });
    mnuTools->addSeparator();
    addCommand(mnuTools, "mnuPublish", "&Publish Vehicle", {}, [this] { mnuPublish_Click(); });

    QMenu* mnuHelp = menuBar()->addMenu("&Help");
    mnuHelp->setObjectName("mnuHelp");
    addCommand(mnuHelp, "mnuAbout", "&About", {}, [this] { mnuAbout_Click(); });
    addCommand(mnuHelp, "mnuVersion", "&Version", {}, [this] { mnuVersion_Click(); });

    connect(Command1, &QPushButton::clicked, this,
            [this] { runCommand("Command1_Click", [this] { Command1_Click(); }); });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString name = item->text();
        runCommand("List1_Click", [this, name] { List1_Click(name); });
    });
}

void DesignerWindow::buildToolbar() {
    struct Button {
        int index;
        int image; // 0: separator
        const char* tip;
        bool dropDown;
        bool check;
        bool enabled;
    };
    const Button buttons[] = {
        {1, 1, "New Vehicle", true, false, true},
        {2, 2, "Open", false, false, true},
        {3, 3, "Save", false, false, true},
        {4, 0, "", false, false, true},
        {5, 5, "Export", true, false, true},
        {6, 0, "", false, false, true},
        {7, 7, "Vehicle Settings", false, false, true},
        {8, 0, "", false, false, true},
        {9, 9, "Use Surface Area Table", false, true, true},
        {10, 0, "", false, false, true},
        {11, 10, "Publish Vehicle to Internet!", false, false, true},
    };
    for (const Button& b : buttons) {
        if (b.image == 0) {
            Toolbar1->addSeparator();
            continue;
        }
        auto* button = new QToolButton(Toolbar1);
        button->setObjectName(QString("Toolbar1Button%1").arg(b.index));
        button->setIcon(ImageLists::ImageList1Icon(b.image));
        button->setToolTip(b.tip);
        button->setAutoRaise(true);
        button->setCheckable(b.check);
        button->setEnabled(b.enabled);
        const int index = b.index;
        connect(button, &QToolButton::clicked, this, [this, index] {
            runCommand("Toolbar1_ButtonClick", [this, index] { Toolbar1_ButtonClick(index); });
        });
        if (b.dropDown) {
            auto* menu = new QMenu(button);
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
            if (index == 1) {
                auto add = [&](const char* text, void (DesignerWindow::*command)()) {
                    QAction* a = menu->addAction(text);
                    connect(a, &QAction::triggered, this, [this, command] {
                        runCommand("Toolbar1_ButtonMenuClick", [this, command] { (this->*command)(); });
                    });
                };
                add("Vehicle", &DesignerWindow::mnuNewVehicle_Click);
                add("Battlesuit - Form Fitting", &DesignerWindow::mnuBattleSuitFF_Click);
                add("Battlesuit - Pilot in Body", &DesignerWindow::mnuBattleSuitBody_Click);
                add("Battlesuit - Pilot in Turret", &DesignerWindow::mnuBattleSuitTurret_Click);
            } else {
                auto add = [&](const char* text, const char* format) {
                    QAction* a = menu->addAction(text);
                    const QString f = format;
                    connect(a, &QAction::triggered, this, [this, f] {
                        runCommand("Toolbar1_ButtonMenuClick", [this, f] { ExportFile(f); });
                    });
                };
                add("Text", "Text");
                add("HTML (classic)", "Class HTML");
            }
        }
        Toolbar1->addWidget(button);
        m_toolbarButtons[static_cast<size_t>(b.index)] = button;
    }
}

void DesignerWindow::Toolbar1_ButtonClick(int index) {
    switch (index) {
    case 1:
        mnuNewVehicle_Click();
        break;
    case 2:
        mnuOpen_Click();
        break;
    case 3:
        SaveVehicle();
        break;
    case 5:
        ExportFile("Text");
        break;
    case 7:
        showOptions();
        break;
    case 9:
        mnuUseSurfaceAreaTable_Click();
        break;
    case 11:
        mnuPublish_Click();
        break;
    default:
        break;
    }
}

void DesignerWindow::showSurfaceAreaSwitch(bool on) {
    m_surfaceSwitchOn = on;
    if (QAction* a = action("mnuUseSurfaceAreaTable"))
        a->setChecked(on);
    if (QToolButton* b = toolbarButton(9))
        b->setChecked(on);
}

void DesignerWindow::mnuUseSurfaceAreaTable_Click() {
    // The check mark as it was before the click decides the direction: the
    // menu item and toolbar button 9 have already toggled themselves.
    const bool on = !m_surfaceSwitchOn;
    auto skip = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    skip([&] { showSurfaceAreaSwitch(on); });
    skip([&] { Settings().UseSurfaceAreaTable = on; });
    skip([&] { oDesignEngine().components().Item("1_").set("UseSurfaceAreaTable", Value(on)); });
    bChangedFlag = true;
    skip([&] { RecalcAllStats(); });
    skip([&] { DisplayComponentProperties(TreeView1->selectedKey()); });
}

void DesignerWindow::mnuRecalc_Click() {
    try {
        RecalcAllStats();
    } catch (const std::exception&) {
    }
    try {
        if (TreeView1->selectedNode())
            DisplayComponentProperties(TreeView1->selectedKey());
    } catch (const std::exception&) {
    }
}

void DesignerWindow::mnuClearMessages_Click() {
    txtInfo->setText(QString());
}

void DesignerWindow::mnuVersion_Click() {
    dialogs().messageBox("WOX.exe v" + std::to_string(kProgramVersion.major) + "." +
                         std::to_string(kProgramVersion.minor) + "." +
                         std::to_string(kProgramVersion.revision));
}

void DesignerWindow::Command1_Click() {
    if (List1->isVisible()) {
        List1->hide();
        return;
    }
    if (List1->count() > 0) {
        List1->show();
        List1->raise();
        return;
    }
    MsgResult answer = dialogs().messageBox(
        "You have not created any performance profiles. Would you like to create one now?",
        MsgButtons::YesNo, MsgIcon::None, "Create Performance Profile?");
    if (answer == MsgResult::Yes)
        mnuPerformanceProfiles_Click();
}

void DesignerWindow::showOptions() {
    VehicleOptionsDialog options([this] { bChangedFlag = true; }, [this] { RecalcAllStats(); },
                                 this);
    options.exec();
}

void DesignerWindow::mnuOptions_Click() {
    try {
        showOptions();
    } catch (const std::exception&) {
        dialogs().messageBox("Your system is running low on resources and cannot display the "
                             "Options dialog.  Try closing down another application first.");
    }
}

void DesignerWindow::mnuPerformanceProfiles_Click() {
    // Each step that fails is passed over; the manager reports its own.
    try {
        ProfileManager manager([this] { bChangedFlag = true; },
                               [this] { RefreshPerformanceProfileList(); }, this);
        manager.exec();
    } catch (const std::exception&) {
    }
}

void DesignerWindow::mnuPowerSystemProfiles_Click() {
    try {
        PowerAssignmentDialog power([this] { bChangedFlag = true; }, this);
        power.exec();
    } catch (const std::exception&) {
        // A failure while the dialog is shown is passed over.
    }
}

void DesignerWindow::mnuFuelUsingSystemProfiles_Click() {
    try {
        FuelAssignmentDialog fuel([this] { bChangedFlag = true; }, this);
        fuel.exec();
    } catch (const std::exception&) {
    }
}

void DesignerWindow::mnuWeaponLinks_Click() {
    WeaponLinksDialog links([this] { bChangedFlag = true; }, [this] { UpdateStatisticsPanel(); },
                            this);
    links.exec();
}

void DesignerWindow::mnuDesignCheck_Click() {
    DesignCheckDialog check(this);
    check.exec();
}

void DesignerWindow::mnuAbout_Click() {
    AboutBox about(this);
    about.Tag = "about";
    about.exec();
}

void DesignerWindow::mnuNotes_Click() {
    if (!TreeView1->selectedNode())
        return;
    NotesEditor notes(*this);
    notes.exec();
}

void DesignerWindow::List1_Click(const QString& name) {
    lblperformance[0]->setText(name);
    lblperformance[0]->adjustSize();
    List1->hide();
    UpdatePerformanceWindow();
}

} // namespace corvanta
