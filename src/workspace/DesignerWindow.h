#pragma once

#include "NormalBounds.h"
#include "common/Warnings.h"
#include "files/ProgramSettings.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvanta {

class ComponentTree;
class PropertyGrid;
class PropertyRows;
class WarningsPanel;
class SplitterBar;
class MailSession;
class MainStatsView;
class ListKeyboard;

// The main window: the design's tree, the catalogue, the property grid, the
// statistics and warnings panels, menus, toolbars and status bar. Geometry is
// reasoned in twips and converted at 15 twips to a pixel.
class DesignerWindow : public QMainWindow, public WarningSink {
    Q_OBJECT
public:
    explicit DesignerWindow(QWidget* parent = nullptr);
    ~DesignerWindow() override;

    // The window that is open, or nullptr.
    static DesignerWindow* instance();

    // Document state.
    bool unsavedChanges = false; // unsaved changes
    bool VehicleOpen = false;    // a design is open
    bool HasFileName = false;    // Save writes without asking for a file
    QString CurrentFilePath = QStringLiteral("untitled");

    // ---- Window shell and layout -------------------------------------
    void loadWindow();
    void EnforceSplitterBounds();
    // The form's client area in twips (it includes both toolbars and the
    // status bar, as the layout rules count it).
    int innerWidth() const;
    int innerHeight() const;
    int windowStateCode() const; // 0 normal, 1 minimised, 2 maximised
    SettingsWindowState settingsSnapshot() const;

    // Panel 1 of the status bar: a text and an optional picture.
    void setStatusText(const QString& text);
    QString statusText() const;
    void setStatusPicture(const QPixmap& picture);

    // Controls, under the names the rest of the program knows them by.
    QWidget* form = nullptr; // the client area the controls are placed on
    QToolBar* commandToolBar = nullptr;
    QWidget* catalogueBar = nullptr;
    QWidget* componentsCaptionBox = nullptr;
    QLabel* componentsCaption = nullptr;
    QComboBox* categoryCombo = nullptr;
    QComboBox* subCategoryCombo = nullptr;
    QWidget* treePane = nullptr;
    QLabel* statisticsCaption = nullptr;
    std::array<QLabel*, 15> statLabels{};
    QLabel* performanceCaption = nullptr;
    QPushButton* profileListButton = nullptr;
    std::array<QLabel*, 12> performanceLabels{};
    QListWidget* profileList = nullptr;
    ComponentTree* designTree = nullptr;
    QTreeWidget* catalogueList = nullptr;
    PropertyGrid* propertyGrid = nullptr;
    WarningsPanel* warningsPanel = nullptr;
    QStatusBar* mainStatusBar = nullptr;
    std::unique_ptr<SplitterBar> treeCatalogueSplitter, catalogueGridSplitter, warningsSplitter;

    PropertyRows& grid() const;

    // ---- Menus and toolbar -------------------------------------------
    QAction* action(const QString& name) const;  // a menu item by its name ("mnuRecalc")
    QToolButton* toolbarButton(int index) const; // commandToolBar's buttons by index 1 to 11
    std::array<QAction*, 6> recentFileActions{};
    QMenu* treePopupMenu = nullptr;

    void toggleSurfaceAreaTable();
    void recalculate();
    void clearWarnings();
    void showVersion();
    void showAbout();
    void editPerformanceProfiles();
    void checkDesign();
    void openOptions();
    void showOptions();
    void assignPower();
    void assignFuel();
    void editWeaponLinks();
    void editNotes();
    void toggleProfileList();
    void profileChosen(const QString& name);
    // Sets the menu check mark and toolbar button 9 without side effects.
    void showSurfaceAreaSwitch(bool on);

    // ---- Catalogue -----------------------------------------------------
    void FillListViewDefaults();
    void FillComponentList(const QString& subCategory);
    void categoryChosen();
    void subCategoryChosen();
    void SetComboDropHeight(QComboBox* box);

    // ---- The component tree ----------------------------------------------
    // Catalogue entry last read by ReadListItemTag.
    int16_t SelectedCatalogDatatype = 0;
    int16_t SelectedCatalogImage = 0;
    int16_t RootNodeIndex = 0;
    QString PressedKey;    // the tree node under the last press in the tree
    bool Dragging = false; // a drag from the list or the tree is under way
    // The copy buffer: parallel lists, one entry per component to paste.
    std::vector<QString> CopySourceKeys, CopyNewKeys, CopyParentKeys;
    // Empties the copy buffer, as before the first Copy.
    void forgetCopy();

    bool AddTreeNode(const QString& text, int image, const QString& key, int mode);
    void ReadListItemTag(int index);
    void FindRootNodeIndex();
    void AddCompanionComponents(int16_t datatype, const QString& key);
    void cataloguePressed(QTreeWidgetItem* entry);
    void catalogueDoubleClicked();
    void catalogueKeyPressed(int key);
    bool catalogueMouseMoved(Qt::MouseButtons buttons); // true: a drag may begin
    bool treeMouseMoved(Qt::MouseButtons buttons);
    void treeDraggedOver(QTreeWidgetItem* target);
    void treeDropped(const QString& source);
    void treePressed(QTreeWidgetItem* node, Qt::MouseButton button);
    // Enter shows the selected node's sheet, Delete deletes it (not the
    // body), F2 renames it.
    void treeKeyPressed(int key);
    // Shift+F10 and the Menu key: a right-click on the selected node, with
    // the popup at the node.
    void treeMenuKeyPressed();
    void treeCollapsed(QTreeWidgetItem* node);
    void treeLabelEdited(QTreeWidgetItem* node, const QString& text, bool& cancel);
    // Sets the three popup items the selected node decides.
    void setPopupEnables(const QString& key);
    void DeleteComponent(const QString& key);
    void RemoveChildComponents(QTreeWidgetItem* node);
    void deleteSelected();
    void renameSelected();
    void revertSelected();
    void copySelected();
    void pasteCopied();
    void PasteComponents(const std::vector<QString>& sourceKeys,
                         const std::vector<QString>& parentKeys, std::vector<QString>& newKeys);

    // ---- Property grid ---------------------------------------------------
    void DisplayComponentProperties(const QString& key);
    void validatePropertyRow(int16_t row, bool& cancel);
    void propertyChanged(int16_t row);

    // ---- Statistics --------------------------------------------------------
    void RecalcAllStats();
    void ResetStatisticsPanel();
    void RefreshPerformanceProfileList();
    void UpdatePerformanceWindow();
    void UpdateStatisticsPanel();

    // ---- Documents -----------------------------------------------------------
    // The save question every command that replaces or closes the design
    // asks first. True: go on. False: stop (Cancel, or Yes without a file
    // written), so no command discards an unsaved design.
    bool AskToSaveChanges();
    bool PrepareNewDesign();
    void newVehicle();
    void LoadNewVehicle();
    void newBattlesuitPilotInBody();
    void newBattlesuitPilotInTurret();
    void newBattlesuitFormFitting();
    void openVehicle();
    bool LoadVehicle(const QString& path);
    // True when the file was written.
    bool SaveVehicle();
    void save();
    bool saveAs();
    void UpdateVehicleVersionAndCopyRight();
    void AddRecentFile(const QString& path, const QString& name);
    void DeleteRecentFile(const QString& path);
    bool IsRecentFile(const QString& path) const;
    // The path of recent entry `index` (1 to 5), "" for an empty entry; the
    // entry's caption shows it as it is.
    QString recentPath(size_t index) const;
    void setRecentPath(size_t index, const QString& path);
    void openRecentFile(int index);

    // ---- Export and dialogs ------------------------------------------------
    void ExportFile(const QString& format);
    // Opens any document in the default application of its type, started
    // through the desktop's launcher; above 32 when it was started, as the
    // callers of such a start expect.
    long StartDoc(const QString& document);
    void configure();
    void showConfigureDialog();
    void saveComponent();
    void publish();
    // The mail layer the publish command uses; tests put in their own.
    std::function<std::unique_ptr<MailSession>()> makeMailSession;
    QString mailSessionState; // "on" while a mail session is open
    QString NextComponentKey() const;

    void addWarning(int level, const std::string& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool confirmClose();
    void unloadWindow();
    void createControls();
    void syncLayout();
    void connectGrid();
    void buildMenus();
    void buildToolbar();
    // The bars' places and the inner size they are laid out for, and the
    // tree's width beside the left bar; twips.
    struct BarPlaces {
        long bar1 = 0, bar2 = 0, hBar = 0;
        long width = 0, height = 0;
        long treeWidth = 0;
    };
    // The resize rule: one layout of every pane for the window's size, the
    // bars brought in where the window has grown narrower or shorter than
    // the last layout.
    void arrangeControls();
    // `from`: the layout these bars were worked out from.
    void placePanes(const BarPlaces& bars, const BarPlaces& from);
    void warningsSplitterMoved();
    void treeCatalogueSplitterMoved();
    void catalogueGridSplitterMoved();
    void setNameColumnWidthFromGrid();
    // The vertical bars' height: from below the toolbars to the status bar.
    long verticalBarHeight() const;
    int shownInnerWidth() const;
    QAction* addCommand(QMenu* menu, const QString& name, const QString& caption,
                        const QKeySequence& shortcut, std::function<void()> command,
                        bool enabled = true);
    void toolButtonClicked(int index);
    struct TemplatePart;
    void buildTemplate(const char* battleSuit, const std::vector<TemplatePart>& parts,
                       bool formatBeforeBody, const QString& selectKey);
    void finishNewDesign(const QString& selectedKey);
    void addDesignNode(const QString& parentKey, const QString& key, const QString& text, int image,
                       int datatype);
    void buildPopupMenu();
    QString addCatalogueEntry(int mode);
    QString addEntryWithCompanions(int mode);
    void discardAdd();
    bool addCompanion(const QString& parentKey, const QString& key, int16_t datatype,
                      const QString& text, const std::string& engineName, int image);
    void moveNode(const QString& key, const QString& targetKey);
    bool copiedComponentPresent() const;
    void startDrag(QWidget* source, const QString& mimeType, int image);
    // Selects the node and shows its sheet and write-up; with popupAt, then
    // opens the popup there, for that node.
    void nodePressed(QTreeWidgetItem* node, const std::optional<QPoint>& popupAt);
    bool treeEvent(QObject* watched, QEvent* event);
    // The tree's keys (an open label editor gets its keys itself); true when
    // the event was taken.
    bool treeKeyEvent(QEvent* event);
    bool listEvent(QObject* watched, QEvent* event);
    // Hides the profile chooser's list; where the list had the focus, it
    // goes back to "...".
    void hideProfileList();

    // The window's outer bounds: its frame's place and its size. The place
    // is worked out from the frame extents the window manager gives now: the
    // widget's own place keeps the extents of the state before (a maximised
    // window's) until the window manager next moves it, and a place asked
    // for by the program is no such move.
    QRect outerBounds() const;
    // Keeps the normal bounds below as the window's move and resize events
    // give them.
    void normalBoundsChanged();
    // A window restored from maximised or full screen comes back to its
    // normal bounds, fitted to the screen's available area with its frame
    // (its size first, then its place): they are asked for where they differ
    // from the bounds it is restored to, or where the window manager leaves
    // its frame off the area. `shown`: the window manager has just given the
    // window new bounds.
    void bringRestoredWindowOnScreen(bool shown);

    // The bounds the window last had while normal, which the settings of a
    // maximised window store, so that a restore after the next start gives
    // back the size the window had.
    NormalBounds m_normalBounds;
    // A restore under way: the bounds the window manager restores the window
    // to, the bounds last asked of it in their place, and how many more
    // times they may be asked (0: no restore under way).
    QRect m_restoreBounds, m_restoreRequest;
    int m_restoreChecks = 0;
    QLabel* m_statusPicture = nullptr;
    QLabel* m_statusText = nullptr;
    std::array<QToolButton*, 12> m_toolbarButtons{};
    QHash<QString, QAction*> m_actions;
    std::unique_ptr<MainStatsView> m_statsView;
    // Enter and Space on the profile chooser's list, Esc there.
    std::unique_ptr<ListKeyboard> m_profileListKeys;
    bool m_surfaceSwitchOn = false; // the menu's check mark
    bool m_unloaded = false;
    // The Menu key's popup was opened by the desktop's event for it.
    bool m_menuKeyPopupShown = false;
    bool m_treePopupOpen = false; // a command chosen from it is running
    bool m_loading = false;
    // The last layout at the window's smallest size or larger (none yet:
    // size 0), and whether a layout below that size came after it.
    BarPlaces m_settled;
    bool m_belowSmallest = false;
    // The grid's width and the warnings panel's height as the user last left
    // them, by a drag of their bars or the stored layout; twips.
    long m_gridKept = std::numeric_limits<long>::max();
    long m_warningsKept = std::numeric_limits<long>::max();
    // What the add under way has made, so a failure part-way can take it
    // back: its nodes, and the components the engine made for them.
    std::vector<QString> m_addedNodes, m_addedComponents;
    // The mark the last Copy put on the copied component's node.
    quint64 m_copyMark = 0;
};

// Closes every top-level window whose object name is not `name`.
void UnloadAllForms(const QString& name);

} // namespace corvanta
