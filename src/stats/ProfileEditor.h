#pragma once

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvanta {

class Component;
class ListKeyboard;

// Creates a performance profile or edits an existing one: its name, its
// performance type, its motive assembly (Ground) or landing gear (Air), four
// switches and eight load and thrust percentages. Works on designEngine()
// directly; messages go through dialogs(). Nothing is written before OK, and
// a refused OK leaves the dialog open as entered. Enter presses the OK or
// Cancel that has the focus; Esc cancels.
//
// The profile manager shows it modally and discards it:
//     ProfileEditor editor(name, this); // name "" for a new profile
//     editor.exec();
class ProfileEditor : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPercentCount = 8;

    // tag: the name of the profile to edit, "" for a new profile.
    explicit ProfileEditor(std::string tag = {}, QWidget* parent = nullptr);
    ~ProfileEditor() override;

    const std::string& Tag() const { return m_tag; }

    // Fills the motive-assembly list (Air and Ground only) with the wheels,
    // skids, tracks and legs under their descriptions and the flexibody
    // drivetrains as "Flexibody". Called once, while the dialog opens.
    void FillMotiveAssemblyCombo(const std::string& performanceType);
    // The component keys of the list's entries, in list order.
    const std::vector<std::string>& MotiveAssemblyKeys() const { return m_motiveAssemblyKeys; }
    // List position + 1 of the entry last picked; 0 = none.
    int MotiveAssemblyIndex() const { return m_motiveAssemblyIndex; }

    void saveProfile();
    void cancel();
    // The user picks the list entry at `index` of the motive-assembly box.
    void motiveAssemblyChosen(int index);

    QGroupBox* settingsGroup = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLabel* typeLabel = nullptr;
    QComboBox* typeCombo = nullptr;
    QLabel* motiveAssemblyLabel = nullptr;
    QComboBox* motiveAssemblyCombo = nullptr;
    QGroupBox* optionsGroup = nullptr;
    QCheckBox* wheelsSkidsExtendedCheck = nullptr;
    QCheckBox* popturretsExtendedCheck = nullptr;
    QCheckBox* tiltRotorsAsPropellersCheck = nullptr;
    QCheckBox* afterburnersOnCheck = nullptr;
    std::array<QLineEdit*, kPercentCount> percentEdits{};
    std::array<QLabel*, kPercentCount> percentLabels{};
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void openNew();
    void openExisting();
    void applyTypeSetup();
    bool percentKeyRefused(int index, int charCode);
    void keepPercentDigits(int index);
    void keepNameClean();
    void okNew();
    void okExisting();
    void writeInputs(Component& profile, bool typeFirst);
    std::string typeText() const;
    void message(const std::string& text);

    std::string m_tag;
    std::string m_openedType; // the edited profile's type, kept if the box shows none
    std::vector<std::string> m_motiveAssemblyKeys;
    int m_motiveAssemblyIndex = 0;
    std::unique_ptr<ListKeyboard> m_keyboard;
};

} // namespace corvanta
