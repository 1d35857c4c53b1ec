#pragma once

#include "AssignmentLists.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvanta {

class Component;
class ListKeyboard;

// The window the three assignment dialogs share: a fixed-size tool window,
// 9600 x 6000 twips, with three report-view lists that mirror the rows of
// an AssignmentLists. It sees every key before its controls (Esc goes to
// escapePressed()), runs activate() once when first shown, and hands a
// click on a row to the handler its list was made with after the click has
// been dealt with, so a handler may drop the row that was clicked. Space or
// Enter on a list's current row does what a click on it does; Enter on a
// button presses it. The owners' list has the focus when the dialog opens,
// and Tab goes through the lists and buttons in the order they were made.
// After a change it calls markDesignChanged once, when it closes.
class AssignmentDialog : public QDialog, protected AssignmentLists::Listener {
    Q_OBJECT
public:
    ~AssignmentDialog() override;

    // The dialog state: CurrentKey, changed and the rows of the lists.
    const AssignmentLists& lists() const { return m_lists; }
    const std::string& CurrentKey() const { return m_lists.CurrentKey(); }
    bool changed() const { return m_lists.changed(); }

    QTreeWidget* view(AssignmentList list) const;
    // The row item under key in a list; nullptr when there is none.
    QTreeWidgetItem* rowItem(AssignmentList list, const std::string& key) const;
    // The key a row item carries.
    static std::string keyOf(const QTreeWidgetItem* item);

public slots:
    void done(int result) override;

protected:
    struct Column {
        const char* caption;
        // The least width in pixels (0: the control's default width); a
        // column widens to its caption and texts, and the last one takes the
        // room left. Where the least widths would push a column out of sight
        // while the widths the texts need fit, the latter are used; where even
        // those do not fit, the first column's names give way to the others,
        // down to their caption, if that brings the others into sight (a name
        // cut short shows whole as its row's tip); else the list scrolls.
        int width;
    };
    // What a click on a row does, given the row's key.
    using ClickHandler = std::function<void(const std::string& key)>;

    AssignmentDialog(const char* objectName, const char* caption,
                     std::function<void()> markDesignChanged, QWidget* parent);

    // The Load steps of one list: report view, its columns in order, no
    // label wrapping, rows in the order added. Geometry in twips.
    QTreeWidget* makeList(AssignmentList list, const char* name, const std::vector<Column>& columns,
                          int left, int top, int width, int height, ClickHandler onClick);
    // A bold 9.75-point caption above a list.
    QLabel* makeCaption(const char* text, int left, int top, int width);
    QPushButton* makeButton(const char* name, const char* caption, int left, int top, int width,
                            int height);
    // Selects the row under key (and makes it the list's current row).
    void selectRow(AssignmentList list, const std::string& key);

    // Components(key) of designEngine(): error 5 when it holds no such key.
    static Component& component(std::string_view key);
    // The body "1_".
    static Component& body();

    // Runs one user command; a failure nothing inside it traps is reported
    // the way every command's is, and the dialog stays open.
    bool runCommand(const char* name, const std::function<void()>& command);

    // A click on a candidate: links it to the current owner. Answers the
    // member's key once it is linked; "" when there is no current owner (the
    // message `noOwner` is shown) or nothing was linked.
    std::string linkClickedCandidate(const std::string& key, AssignmentLists::CandidateUse use,
                                     const char* noOwner);

    virtual void activate() = 0;
    virtual void escapePressed();

    void showEvent(QShowEvent* event) override;

    AssignmentLists m_lists;

private:
    // The click handler of a list, for the row under key while the list
    // holds it.
    void rowChosen(AssignmentList list, const std::string& key);

    void rowAdded(AssignmentList list, const AssignmentRow& row) override;
    void rowRemoved(AssignmentList list, std::size_t index) override;
    void listCleared(AssignmentList list) override;
    void cellChanged(AssignmentList list, std::size_t index, std::size_t column,
                     const std::string& text) override;

    std::function<void()> m_markDesignChanged;
    std::unique_ptr<ListKeyboard> m_keyboard;
    QTreeWidget* m_views[3] = {};
    ClickHandler m_onClick[3];
    bool m_activated = false;
    bool m_handedOver = false;
};

} // namespace corvanta
