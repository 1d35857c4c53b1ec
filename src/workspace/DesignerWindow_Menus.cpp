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
#include "stats/ListKeyboard.h"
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

// Creates a menu entry and registers it under its name, which serves as object name, as key for
// action() and, with "_Click" added, as the command name given to runCommand: "mnuSave" runs as
// "mnuSave_Click". Names must be unique, since a second entry with the same name would replace the
// first in the lookup. The action is returned so that the caller can adjust it further.
QAction* DesignerWindow::addCommand(QMenu* menu, const QString& name, const QString& caption,
                                    const QKeySequence& shortcut, std::function<void()> command,
                                    bool enabled) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    // Callers pass {} for an entry without a shortcut. With one, the keys work wherever the focus
    // is within the window.
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    a->setEnabled(enabled);
    // The lambda keeps its own copy of this string, so the pointer from c_str() stays valid while
    // the command runs. An entry without a command is still created, but triggering it does
    // nothing.
    const std::string commandName = (name + "_Click").toStdString();
    if (command)
        connect(a, &QAction::triggered, this,
                [commandName, command] { runCommand(commandName.c_str(), command); });
    m_actions.insert(name, a);
    return a;
}

// Gives null for a name that was never registered, so callers test the result before using it.
QAction* DesignerWindow::action(const QString& name) const {
    return m_actions.value(name, nullptr);
}

// Buttons are numbered from 1 to 11, and any other index gives null. The numbers 4, 6, 8 and 10
// belong to separators, for which buildToolbar stores no button.
QToolButton* DesignerWindow::toolbarButton(int index) const {
    return index >= 1 && index <= 11 ? m_toolbarButtons[static_cast<size_t>(index)] : nullptr;
}

// Fills the menu bar and connects the profile list. Most entries go through addCommand, and the
// connections made by hand call runCommand themselves, so the commands all start the same way.
void DesignerWindow::buildMenus() {
    QMenu* fileMenu = menuBar()->addMenu("&File");
    fileMenu->setObjectName("fileMenu");
    QMenu* newMenu = fileMenu->addMenu("&New");
    newMenu->setObjectName("newMenu");
    addCommand(newMenu, "mnuNewVehicle", "Vehicle", QKeySequence("Ctrl+N"),
               [this] { newVehicle(); });
    addCommand(newMenu, "mnuBattleSuitFF", "Battlesuit - Form Fitting ", {},
               [this] { newBattlesuitFormFitting(); });
    addCommand(newMenu, "mnuBattleSuitBody", "Battlesuit - Pilot in Body", {},
               [this] { newBattlesuitPilotInBody(); });
    addCommand(newMenu, "mnuBattleSuitTurret", "Battlesuit - Pilot in Turret", {},
               [this] { newBattlesuitPilotInTurret(); });
    addCommand(fileMenu, "mnuOpen", "&Open", QKeySequence("Ctrl+O"), [this] { openVehicle(); });
    fileMenu->addSeparator();
    addCommand(fileMenu, "mnuSave", "&Save", QKeySequence("Ctrl+S"), [this] { save(); });
    addCommand(fileMenu, "mnuSaveAs", "Save &As", QKeySequence("F12"), [this] { saveAs(); });
    fileMenu->addSeparator();
    QMenu* exportMenu = fileMenu->addMenu("&Export");
    exportMenu->setObjectName("exportMenu");
    addCommand(exportMenu, "mnuTextSlim", "&Text File (slimline)", QKeySequence("Ctrl+T"),
               [this] { ExportFile("Text Slim"); });
    addCommand(exportMenu, "mnuText", "Te&xt File (classic)", {}, [this] { ExportFile("Text"); });
    addCommand(exportMenu, "mnuHTML_Tables", "&HTML (Tables)", QKeySequence("Ctrl+H"),
               [this] { ExportFile("New HTML"); });
    addCommand(exportMenu, "mnuHTML_classic", "HT&ML (classic)", {},
               [this] { ExportFile("Class HTML"); });
    // Slot 0 is the separator above the recent files and the later slots are the file entries. All
    // start hidden and without text, and only the entries from 1 on are connected, each passing
    // its own slot number to openRecentFile.
    for (size_t i = 0; i < recentFileActions.size(); ++i) {
        QAction* a = i == 0 ? fileMenu->addSeparator() : fileMenu->addAction(QString());
        a->setObjectName(QString("recentFileAction%1").arg(i));
        a->setVisible(false);
        recentFileActions[i] = a;
        if (i > 0) {
            // The number is captured by value, because the loop variable has moved on by the time
            // an entry is clicked.
            const int index = static_cast<int>(i);
            connect(a, &QAction::triggered, this, [this, index] {
                runCommand("mnuRecent_Click", [this, index] { openRecentFile(index); });
            });
        }
    }
    fileMenu->addSeparator();
    // Leaving goes through close(), so the window receives its usual close event and can react to
    // it.
    addCommand(fileMenu, "mnuExit", "E&xit", {}, [this] { close(); });

    QMenu* vehicleMenu = menuBar()->addMenu("&Vehicle");
    vehicleMenu->setObjectName("vehicleMenu");
    addCommand(vehicleMenu, "mnuOptions", "&Options", QKeySequence("Ctrl+I"),
               [this] { openOptions(); });
    addCommand(vehicleMenu, "mnuPerformanceProfiles", "&Performance Profiles",
               QKeySequence("Ctrl+P"), [this] { editPerformanceProfiles(); });
    addCommand(vehicleMenu, "mnuPowerSystemProfiles", "Power &System Profiles",
               QKeySequence("Ctrl+R"), [this] { assignPower(); });
    addCommand(vehicleMenu, "mnuFuelUsingSystemProfiles", "&Fuel Using Systems",
               QKeySequence("Ctrl+F"), [this] { assignFuel(); });
    addCommand(vehicleMenu, "mnuWeaponLinks", "&Weapon Links", QKeySequence("Ctrl+W"),
               [this] { editWeaponLinks(); });

    QMenu* toolsMenu = menuBar()->addMenu("&Tools");
    toolsMenu->setObjectName("toolsMenu");
    addCommand(toolsMenu, "mnuDesignCheck", "&Design Check", QKeySequence("F1"),
               [this] { checkDesign(); });
    addCommand(toolsMenu, "mnuConfigureWOX", "&Configure", {}, [this] { configure(); });
    QAction* surface = addCommand(toolsMenu, "mnuUseSurfaceAreaTable", "&Use Surface Area Table",
                                  {}, [this] { toggleSurfaceAreaTable(); });
    // Being checkable, the item flips its own mark before triggered is emitted. Its mark therefore
    // cannot tell the command what the state was before the click; m_surfaceSwitchOn does that.
    surface->setCheckable(true);
    toolsMenu->addSeparator();
    addCommand(toolsMenu, "mnuRecalc", "Recalc All Stats", QKeySequence("F5"),
               [this] { recalculate(); });
    addCommand(toolsMenu, "mnuClearMessages", "C&lear Warning Panel Messages", QKeySequence("F6"),
               [this] { clearWarnings(); });
    toolsMenu->addSeparator();
    addCommand(toolsMenu, "mnuPublish", "&Publish Vehicle", {}, [this] { publish(); });

    QMenu* helpMenu = menuBar()->addMenu("&Help");
    helpMenu->setObjectName("helpMenu");
    addCommand(helpMenu, "mnuAbout", "&About", {}, [this] { showAbout(); });
    addCommand(helpMenu, "mnuVersion", "&Version", {}, [this] { showVersion(); });

    connect(profileListButton, &QPushButton::clicked, this,
            [this] { runCommand("Command1_Click", [this] { toggleProfileList(); }); });
    connect(profileList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The name is copied before the command starts, so the command does not depend on the list
        // item staying alive.
        const QString name = item->text();
        runCommand("List1_Click", [this, name] { profileChosen(name); });
    });
    // Enter or Space chooses the current name as a click does; Esc closes
    // the list and keeps the profile shown.
    m_profileListKeys = std::make_unique<ListKeyboard>(profileList, [this] { hideProfileList(); });
    m_profileListKeys->addList(profileList, [this](int row) {
        const QString name = profileList->item(row)->text();
        runCommand("List1_Click", [this, name] { profileChosen(name); });
    });
}

// Builds the buttons from a table, with indexes that toolButtonClicked and toolbarButton rely on.
// Renumbering a row means changing the switch there and the lookup of button 9 as well.
void DesignerWindow::buildToolbar() {
    struct Button {
        // The index identifies the command and the image selects the icon; they are separate
        // numbers, as the last row shows with index 11 and image 10.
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
    // A separator uses up an index without getting a button, which is why Save is 3 and Export is
    // 5.
    for (const Button& b : buttons) {
        if (b.image == 0) {
            commandToolBar->addSeparator();
            continue;
        }
        auto* button = new QToolButton(commandToolBar);
        button->setObjectName(QString("commandToolButton%1").arg(b.index));
        button->setIcon(ImageLists::toolIcon(b.image));
        button->setToolTip(b.tip);
        button->setAutoRaise(true);
        button->setCheckable(b.check);
        button->setEnabled(b.enabled);
        // The click handlers outlive the local table, so they capture a copy of the number and not
        // the row.
        const int index = b.index;
        connect(button, &QToolButton::clicked, this, [this, index] {
            runCommand("Toolbar1_ButtonClick", [this, index] { toolButtonClicked(index); });
        });
        if (b.dropDown) {
            auto* menu = new QMenu(button);
            button->setMenu(menu);
            // In this mode only the arrow opens the menu. A click on the button itself still emits
            // clicked and runs the default command from toolButtonClicked.
            button->setPopupMode(QToolButton::MenuButtonPopup);
            // Just two rows have a drop-down, New Vehicle with index 1 and Export with index 5, so
            // the other branch builds the export menu. A third drop-down row would need a branch
            // of its own.
            if (index == 1) {
                auto add = [&](const char* text, void (DesignerWindow::*command)()) {
                    QAction* a = menu->addAction(text);
                    // The inner lambda copies the member pointer, since the parameter is gone when
                    // the entry is chosen.
                    connect(a, &QAction::triggered, this, [this, command] {
                        runCommand("Toolbar1_ButtonMenuClick",
                                   [this, command] { (this->*command)(); });
                    });
                };
                add("Vehicle", &DesignerWindow::newVehicle);
                add("Battlesuit - Form Fitting", &DesignerWindow::newBattlesuitFormFitting);
                add("Battlesuit - Pilot in Body", &DesignerWindow::newBattlesuitPilotInBody);
                add("Battlesuit - Pilot in Turret", &DesignerWindow::newBattlesuitPilotInTurret);
            } else {
                auto add = [&](const char* text, const char* format) {
                    QAction* a = menu->addAction(text);
                    // The handler captures this QString and so owns the format text it later
                    // passes to ExportFile.
                    const QString f = format;
                    connect(a, &QAction::triggered, this, [this, f] {
                        runCommand("Toolbar1_ButtonMenuClick", [this, f] { ExportFile(f); });
                    });
                };
                add("Text", "Text");
                add("HTML (classic)", "Class HTML");
            }
        }
        commandToolBar->addWidget(button);
        m_toolbarButtons[static_cast<size_t>(b.index)] = button;
    }
}

// Runs the default command of a button. New Vehicle makes a plain vehicle and Export writes the
// classic text format; the other variants are reached through the drop-downs or the menu bar.
// Indexes without a command are ignored.
void DesignerWindow::toolButtonClicked(int index) {
    switch (index) {
    case 1:
        newVehicle();
        break;
    case 2:
        openVehicle();
        break;
    case 3:
        SaveVehicle();
        break;
    case 5:
        ExportFile("Text");
        break;
    case 7:
        // This calls showOptions directly, so an exception from the dialog goes on to the caller
        // rather than to the message in openOptions.
        showOptions();
        break;
    case 9:
        toggleSurfaceAreaTable();
        break;
    case 11:
        publish();
        break;
    default:
        break;
    }
}

// Keeps the remembered state, the menu item and toolbar button 9 in step, so a change of the
// switch should come through here. setChecked emits neither triggered nor clicked, so this does
// not start toggleSurfaceAreaTable again. The null tests let it run before the menus or toolbar
// exist.
void DesignerWindow::showSurfaceAreaSwitch(bool on) {
    m_surfaceSwitchOn = on;
    if (QAction* a = action("mnuUseSurfaceAreaTable"))
        a->setChecked(on);
    if (QToolButton* b = toolbarButton(9))
        b->setChecked(on);
}

void DesignerWindow::toggleSurfaceAreaTable() {
    // The check mark as it was before the click decides the direction: the
    // menu item and toolbar button 9 have already toggled themselves.
    const bool on = !m_surfaceSwitchOn;
    // Each step is guarded separately: a failure is dropped and the steps after it still run.
    auto skip = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    skip([&] { showSurfaceAreaSwitch(on); });
    // The choice is stored twice, in the program settings and on component "1_" of the open
    // design.
    skip([&] { Settings().UseSurfaceAreaTable = on; });
    skip([&] { designEngine().components().Item("1_").set("UseSurfaceAreaTable", Value(on)); });
    // This stands outside the guarded steps, so the design is marked as changed even when one of
    // them failed.
    unsavedChanges = true;
    // The recalculation has to follow the change of the component, and the property display
    // follows the recalculation, so that it is refreshed after the new figures are worked out.
    skip([&] { RecalcAllStats(); });
    skip([&] { DisplayComponentProperties(designTree->selectedKey()); });
}

// The two try blocks are separate so that the selected component is redrawn even when the
// recalculation fails. Without a selection there is nothing to redraw.
void DesignerWindow::recalculate() {
    try {
        RecalcAllStats();
    } catch (const std::exception&) {
    }
    try {
        if (designTree->selectedNode())
            DisplayComponentProperties(designTree->selectedKey());
    } catch (const std::exception&) {
    }
}

void DesignerWindow::clearWarnings() {
    warningsPanel->setText(QString());
}

void DesignerWindow::showVersion() {
    dialogs().messageBox("WOX.exe v" + std::to_string(kProgramVersion.major) + "." +
                         std::to_string(kProgramVersion.minor) + "." +
                         std::to_string(kProgramVersion.revision));
}

// A visible list is closed and a hidden one with entries is opened. With no entries, the user is
// offered the profile manager instead of an empty list, and any answer but Yes leaves things as
// they are.
void DesignerWindow::toggleProfileList() {
    if (profileList->isVisible()) {
        hideProfileList();
        return;
    }
    if (profileList->count() > 0) {
        profileList->show();
        // The list is put on top of its sibling widgets, which could otherwise cover it.
        profileList->raise();
        return;
    }
    MsgResult answer = dialogs().messageBox(
        "You have not created any performance profiles. Would you like to create one now?",
        MsgButtons::YesNo, MsgIcon::None, "Create Performance Profile?");
    if (answer == MsgResult::Yes)
        editPerformanceProfiles();
}

// The dialog gets two callbacks, one that marks the design as changed and one that recalculates
// it, so it needs no access to the window's members. Exceptions are left to the caller.
void DesignerWindow::showOptions() {
    VehicleOptionsDialog options([this] { unsavedChanges = true; }, [this] { RecalcAllStats(); },
                                 this);
    options.exec();
}

// The menu's way to the options: any standard exception from creating or running the dialog ends
// in this one message.
void DesignerWindow::openOptions() {
    try {
        showOptions();
    } catch (const std::exception&) {
        dialogs().messageBox("Your system is running low on resources and cannot display the "
                             "Options dialog.  Try closing down another application first.");
    }
}

void DesignerWindow::editPerformanceProfiles() {
    // Each step that fails is passed over; the manager reports its own.
    try {
        // The second callback lets the manager have the window's profile list refreshed when its
        // profiles change.
        ProfileManager manager([this] { unsavedChanges = true; },
                               [this] { RefreshPerformanceProfileList(); }, this);
        manager.exec();
    } catch (const std::exception&) {
    }
}

void DesignerWindow::assignPower() {
    try {
        PowerAssignmentDialog power([this] { unsavedChanges = true; }, this);
        power.exec();
    } catch (const std::exception&) {
        // A failure while the dialog is shown is passed over.
    }
}

// Works like assignPower: the callback marks the design as changed, and a standard exception ends
// the command without a message.
void DesignerWindow::assignFuel() {
    try {
        FuelAssignmentDialog fuel([this] { unsavedChanges = true; }, this);
        fuel.exec();
    } catch (const std::exception&) {
    }
}

// Besides marking the design as changed, the dialog can have the statistics panel updated through
// its second callback. Exceptions are not caught here and reach the caller.
void DesignerWindow::editWeaponLinks() {
    WeaponLinksDialog links([this] { unsavedChanges = true; }, [this] { UpdateStatisticsPanel(); },
                            this);
    links.exec();
}

void DesignerWindow::checkDesign() {
    DesignCheckDialog check(this);
    check.exec();
}

void DesignerWindow::showAbout() {
    AboutBox about(this);
    // The tag is set before exec, because exec returns only when the box has been closed.
    about.Tag = "about";
    about.exec();
}

// Does nothing without a selected component. The editor is given the window itself by reference
// instead of callbacks.
void DesignerWindow::editNotes() {
    if (!designTree->selectedNode())
        return;
    NotesEditor notes(*this);
    notes.exec();
}

// Both the mouse and the keyboard choice end here. The label takes the new name and is resized to
// fit it, and the list is closed before the performance figures are updated.
void DesignerWindow::profileChosen(const QString& name) {
    performanceLabels[0]->setText(name);
    performanceLabels[0]->adjustSize();
    hideProfileList();
    UpdatePerformanceWindow();
}

// The focus has to move before the list is hidden, because Qt passes the focus of a hidden widget
// on by itself. If the focus is already elsewhere, it stays there.
void DesignerWindow::hideProfileList() {
    // Rather than on to whatever follows the list, which the user did not ask
    // for.
    if (profileList->hasFocus())
        profileListButton->setFocus(Qt::OtherFocusReason);
    profileList->hide();
}

} // namespace corvanta
