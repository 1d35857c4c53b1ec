#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QAbstractItemView;
class QWidget;

namespace corvanta {

// The keyboard of lists whose rows act on a click, for a user without a
// mouse. Space or Enter on a list's current row does what a click on it
// does; a row that leaves its list hands the current row to the one that
// takes its place (the last row when the last one left), and a list that
// gets the focus without a current row makes its first row current, so
// that the next key always has a row to act on (without scrolling to it
// when a click gave the focus, so that the click acts on the row under the
// pointer). In the area it was made for (a dialog, or a single list), Esc
// runs the area's escape and Enter presses the button that has the focus,
// whichever control has it.
class ListKeyboard : public QObject {
public:
    // What a click on a row does, given the row.
    using RowAction = std::function<void(int row)>;

    // escape: what Esc does in `area`; none leaves Esc to the area.
    explicit ListKeyboard(QWidget* area, std::function<void()> escape = {});

    void addList(QAbstractItemView* list, RowAction chosen);
    // From now on every key of the area's controls reaches this first, and
    // `first` has the focus: the area opens where a mouse user starts.
    void start(QWidget* first);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct List {
        QPointer<QAbstractItemView> view;
        RowAction chosen;
    };

    const List* listOf(const QObject* widget) const;
    void rowKeyPressed(const List& list);
    void listFocused(QAbstractItemView* view, Qt::FocusReason reason);

    QPointer<QWidget> m_area;
    std::function<void()> m_escape;
    std::vector<List> m_lists;
};

} // namespace corvanta
