#pragma once

#include "OptionBindings.h"
#include "OptionRules.h"

#include <QDialog>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStatusBar;
class QTabBar;

namespace corvanta {

class Component;

// The vehicle options dialog: the vehicle-wide settings of the body "1_"
// on seven tabs. Activation (the first showing, or loadControls) loads the
// controls from the body; Apply writes them back and recalculates, Done
// checks the flotation hull first, then applies, recalculates and closes;
// Cancel, Esc and the close box write nothing more. The picture, the shift
// count, the author defaults (Settings()) and the engine's recommended crew
// take effect at once; those that change the design mark it changed, since
// Cancel keeps them. It reads and writes designEngine() directly; messages
// go through dialogs(), failures of a command to a message box and to
// AddWarning.
//
// From the main window, created afresh for every opening:
//     VehicleOptionsDialog options([this] { unsavedChanges = true; },
//                                  [this] { RecalcAllStats(); }, this);
//     options.exec();
class VehicleOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // markDesignChanged: marks the open design as changed; called by Apply and
    // Done when the dialog's own changed flag is set. recalcAllStats: the
    // main window's RecalcAllStats; empty means corvanta::RecalcAllStats().
    explicit VehicleOptionsDialog(std::function<void()> markDesignChanged,
                                  std::function<void()> recalcAllStats = {},
                                  QWidget* parent = nullptr);
    ~VehicleOptionsDialog() override;

    // Loads every control from the body, once; showing the dialog runs it.
    void loadControls();
    bool activated() const { return m_activated; }
    // The dialog's own changed flag.
    bool changed() const { return m_changed; }

    void ApplyOptions();
    void RefreshCrewAndStatus();
    void UpdateCrewTotal();
    void LoadCategories();
    void LoadSubCategories();

    // The commands, as the controls raise them.
    void finish();
    void apply();
    void cancel();
    void resetLevitationDefaults();
    void saveAuthorDefaults(); // "Set as default Author Info"
    void loadAuthorDefaults(); // "Load Default Author Info"
    void selectImage();
    void imageChosen();
    void imageListReleased();

    // Tabs, counted from 0.
    void selectTab(int index);
    int selectedTab() const;

    // A control by its name ("chkRam", "txtCrew(3)", "lblTotal"...), or nullptr.
    QWidget* control(std::string_view name) const;
    template <typename T> T* control(std::string_view name) const {
        return qobject_cast<T*>(control(name));
    }
    // The text of status bar panel 1 to 3.
    QString statusText(int panel) const;

    QTabBar* tabBar = nullptr;
    std::array<QWidget*, 7> tabPages{};
    QPushButton* doneButton = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* levitationDefaultsButton = nullptr;
    QPushButton* saveAuthorDefaultsButton = nullptr;
    QPushButton* loadAuthorDefaultsButton = nullptr;
    QPushButton* selectImageButton = nullptr;
    QListWidget* imageFileList = nullptr;
    QLabel* vehicleImagePreview = nullptr;
    QRadioButton* standardPinRadio = nullptr;
    QRadioButton* explosivePinRadio = nullptr;
    QStatusBar* statusBar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildLayout();
    void connectRules();
    QWidget* makeControl(const OptionBinding& b);
    QWidget* ctl(std::string_view name) const;
    QCheckBox* box(std::string_view name) const;
    QComboBox* combo(std::string_view name) const;
    QLineEdit* edit(std::string_view name) const;

    void activate();
    void centreOnScreen();
    void enableByTechLevel(int tl);
    void loadBinding(const OptionBinding& b, Component& body);
    void loadVehicleImage(Component& body);
    std::vector<MemberWrite> collectWrites(Component& body) const;

    // Rules of the controls.
    void sealedClicked();
    void submersibleClicked(bool checked);
    void submarineClicked(bool checked);
    void pinClicked(bool checked);
    void levitationClicked(int index);
    void convertibleChosen();
    void streamliningChosen();
    void stealthChosen();
    void occupancyChosen();
    void accessSpaceClicked(bool checked);
    void payloadClicked(bool checked);
    void recommendedCrewClicked(bool checked);
    void numShiftsTextChanged();
    void numShiftsChosen();
    void setNumShiftsText(const QString& text);
    void writeShifts();
    // Writes a member the dialog changes at once, outside Apply.
    void writeAtOnce(std::string_view member, const Value& value);
    // Marks the design changed for a change that Cancel does not undo.
    void designChangedAtOnce();
    void categoryChosen();

    void setVolumeByTerm();
    void setEntry(std::string_view list, const std::string& entry);
    void setBoxText(std::string_view name, const std::string& text);
    std::string boxText(std::string_view name) const;
    void setVehicleImageName(const std::string& name);
    // The picture in a file; error 481 when the file holds none.
    static QImage readPicture(const std::string& file);
    // The file of the images folder a picture name stands for, if any.
    static std::optional<std::string> pictureFile(const std::string& name);
    void showPicture(const QImage& image);
    void hidePicture();
    void closeImageList();
    void message(const std::string& text);
    void recalc();
    void markChanged() { m_changed = true; }
    // Runs a command; a failure it does not trap is reported and ends it.
    void guarded(const char* name, const std::function<void()>& command);

    std::function<void()> m_markDesignChanged;
    std::function<void()> m_recalcAllStats;
    std::map<std::string, QWidget*, std::less<>> m_controls;
    std::map<QObject*, TextFilter> m_filters;
    // The body's text of fixed lists that hold no such entry, written back
    // unchanged while nothing else is chosen.
    std::map<std::string, std::string, std::less<>> m_unlisted;
    QStackedWidget* m_pages = nullptr;
    std::array<QLabel*, 3> m_panels{};
    bool m_changed = false;
    bool m_activating = false;
    bool m_activated = false;
    bool m_settingText = false;
    // The crew boxes typed into since the counts were last loaded or applied.
    std::array<bool, kCrewCounts> m_typedCrew{};
};

} // namespace corvanta
