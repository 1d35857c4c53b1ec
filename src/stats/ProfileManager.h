#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace corvanta {

class ListKeyboard;

// Keeps the vehicle's performance profiles: lists them, shows the motive
// systems selected for the current one and those it could select, moves
// systems between the two with a click, creates and edits profiles in the
// profile editor and deletes them. Changes act on designEngine() at once;
// Done (and Esc) has every profile recompute itself and refreshes the main
// window's profile list. Messages go through dialogs().
//
// From the keyboard: the profiles have the focus when the dialog opens; a
// key that moves to another profile shows it, as a click on it does; Space
// or Enter on a row does what a click on it does; Enter presses the button
// that has the focus.
//
// From the main window:
//     ProfileManager manager([this] { unsavedChanges = true; },
//                            [this] { RefreshPerformanceProfileList(); }, this);
//     manager.exec();
class ProfileManager : public QDialog {
    Q_OBJECT
public:
    // Shows the profile editor for a profile name ("" for a new profile),
    // modally, owned by `owner`, and returns when it has closed.
    using EditorRunner = std::function<void(const std::string& tag, QWidget* owner)>;

    // markDesignChanged: marks the open design as changed; called when the
    // dialog closes, however it closes, after any New, Edit or Delete or any
    // system selected or dropped. refreshProfileList: the main window's
    // RefreshPerformanceProfileList, run by Done. runEditor: the profile
    // editor; empty means ProfileEditor.
    ProfileManager(std::function<void()> markDesignChanged,
                   std::function<void()> refreshProfileList, QWidget* parent = nullptr,
                   EditorRunner runEditor = {});
    ~ProfileManager() override;

    // The name of the profile whose systems are shown; "" = none.
    const std::string& CurrentProfile() const { return m_currentProfile; }
    // Whether a step that may change a profile has run.
    bool changed() const { return m_changed; }

    // The events, as the controls raise them.
    void selectProfile(QListWidgetItem* item);
    void addSystem(QListWidgetItem* item);
    void removeSystem(QListWidgetItem* item);
    void newProfile();
    void editProfile();
    void deleteProfile();
    void finish();

    // The key of a list entry (profile name or component key).
    static std::string keyOf(const QListWidgetItem* item);

    QLabel* profilesCaption = nullptr;
    QLabel* selectedSystemsCaption = nullptr;
    QLabel* availableSystemsCaption = nullptr;
    QListWidget* profileList = nullptr;
    QListWidget* selectedSystemList = nullptr;
    QListWidget* availableSystemList = nullptr;
    QPushButton* newButton = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* doneButton = nullptr;

public slots:
    // Esc and every other way of closing act as Done.
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void showProfile(const std::string& name);
    void runEditor(const std::string& tag);
    QListWidgetItem* selectedProfile() const;
    static QListWidgetItem* addEntry(QListWidget* list, const std::string& key,
                                     const std::string& text);
    static QListWidgetItem* findEntry(const QListWidget* list, const std::string& key);

    std::function<void()> m_markDesignChanged;
    std::function<void()> m_refreshProfileList;
    EditorRunner m_runEditor;
    std::unique_ptr<ListKeyboard> m_keyboard;
    std::string m_currentProfile;
    bool m_changed = false;
    bool m_closing = false;
    bool m_shown = false;
};

} // namespace corvanta
