#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;
class QLabel;

namespace corvanta {

class Component;

// Saves the component of the main window's selected tree node as a saved
// component in the catalogue folder of a sub-category (caption "Select
// Component Category"). The file is named after the node's text.
class SaveComponentDialog : public QDialog {
    Q_OBJECT
public:
    // Writes a saved-component file; throws Error on failure.
    using ComponentSaver = std::function<void(const Component&, const std::string& path)>;

    // nodeKey / nodeText: the selected tree node; component: its component.
    // refreshCatalogue refills the main window's catalogue list for the
    // sub-category its own box shows, after a save. An empty `save` writes
    // with SaveComponentFile.
    SaveComponentDialog(std::string nodeKey, std::string nodeText, Component& component,
                        std::function<void()> refreshCatalogue, QWidget* parent = nullptr,
                        ComponentSaver save = {});

    const std::string& nodeKey() const { return m_nodeKey; }

    // The short form of the target shown in m_target:
    // ".../components/" + subCategory + "/" + nodeText + ".cmp".
    static std::string shortTarget(const std::string& subCategory, const std::string& nodeText);

    // Whether `name` names an entry of its own folder and nothing else: not
    // empty, not "." or "..", no "/", "\" or NUL.
    static bool isPlainFileName(const std::string& name);

private:
    void categoryChosen();
    void showTarget();
    void okClicked();
    void reportError(int number, const std::string& description);
    std::string chosenSubCategory() const;

    std::string m_nodeKey;
    std::string m_nodeText;
    Component& m_component;
    std::function<void()> m_refreshCatalogue;
    ComponentSaver m_save;
    QComboBox* m_category = nullptr;
    QComboBox* m_subCategory = nullptr;
    QLabel* m_target = nullptr;
};

} // namespace corvanta
