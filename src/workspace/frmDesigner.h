#pragma once

#include "common/Warnings.h"
#include "files/ProgramSettings.h"

#include <QMainWindow>
#include <array>

class QLabel;
class QAction;
class QMenu;

namespace corvanta {

class WarningsPanel;

// The main window: the design's tree, the catalogue, the property grid,
// the statistics and warnings panels, menus and status bar.
class frmDesigner : public QMainWindow, public WarningSink {
    Q_OBJECT
public:
    explicit frmDesigner(QWidget* parent = nullptr);
    ~frmDesigner() override;

    // The window that is open, or nullptr.
    static frmDesigner* instance();

    // Document state.
    bool bChangedFlag = false; // unsaved changes
    bool VehicleOpen = false;  // a design is open
    bool HasFileName = false;  // Save writes without asking for a file
    QString CurrentFilePath = QStringLiteral("untitled");

    // Lays the window out from the settings and fills the recent entries.
    void Form_Load();

    // Panel 1 of the status bar: a text and an optional picture.
    void setStatusText(const QString& text);
    QString statusText() const;
    void setStatusPicture(const QPixmap& picture);

    WarningsPanel* txtInfo = nullptr;
    // The File menu's recent entries; 1 to 5 carry the paths.
    std::array<QAction*, 6> mnuRecent{};

    // The save question every command that replaces or closes the design
    // asks first. True: go on. False: stop (Cancel, or Yes without a file
    // written), so no command discards an unsaved design.
    bool AskToSaveChanges();

    // Document commands.
    void LoadNewVehicle();
    bool LoadVehicle(const QString& path);
    bool SaveVehicle();
    bool mnuSaveAs_Click();

    // 0 normal, 1 minimised, 2 maximised.
    int windowStateCode() const;
    // The geometry, splitters and recent entries that the settings store.
    SettingsWindowState settingsSnapshot() const;

    void addWarning(int level, const std::string& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool Form_QueryUnload();
    void Form_Unload();
    void buildMenus();

    QLabel* m_statusPicture = nullptr;
    QLabel* m_statusText = nullptr;
    QMenu* mnuFile = nullptr;
    bool m_unloaded = false;
};

// Closes every top-level window whose object name is not `name`.
void UnloadAllForms(const QString& name);

} // namespace corvanta
