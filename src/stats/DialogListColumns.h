#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <vector>

class QAbstractItemModel;
class QHeaderView;
class QHelpEvent;
class QTreeWidget;
class QWidget;

namespace corvanta {

// Keeps the columns of a dialog's flat report-view list readable: each is
// as wide as its caption and as wide as the widest text it holds, in the
// font in use, and at least its least width, unless the least widths would
// push a caption or a text out of sight. Where even then the columns do not
// fit, the first column, the names, gives way to the others, down to its
// caption, if that brings the others whole into sight; if it cannot, every
// column keeps its width and the list scrolls. A name cut short shows whole
// as its row's tip, which goes as the list scrolls or changes. The last
// column takes the room the others leave. It follows the list's rows, texts,
// font and size, and the scroll bar that comes and goes beside its rows, by
// itself and lives as long as the list's header.
//
// A cell is measured when it comes or changes, never again for a change
// elsewhere, so filling a list row by row, cell by cell, costs time in
// proportion to its cells.
class DialogListColumns : public QObject {
public:
    // leastWidths: one per column, in pixels; 0 gives that column the
    // header's default section size.
    DialogListColumns(QTreeWidget* list, std::vector<int> leastWidths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kUnmeasured = -1;

    // False when the measures no longer match the list's rows (a signal
    // missed): rowsBefore is what the list held before the change.
    bool inStep(int rowsBefore) const;
    void rowsInserted(int first, int last);
    void rowsRemoved(int first, int last);
    void cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn);
    // Forgets every measure, so every cell is measured afresh.
    void remeasureAll();
    // Forgets what the captions need, so they are measured afresh.
    void remeasureCaptions();
    std::size_t at(int row, int column) const;
    int& cell(int row, int column);
    void measure(int row, int column);
    void forget(int row, int column);
    // The width of the widest text of a column, margins included.
    int widestText(int column) const;
    int captionWidth(int column);
    // What a caption needs as the header paints it: in its own font and
    // margins, with the sort indicator only where one is shown.
    int paintedCaptionWidth(int column) const;
    void apply();
    // The name of a row where the row shows it cut short; "" where whole.
    QString cutName(int row) const;
    // Shows the name of the row under the pointer as its tip where the row
    // cuts it; false where it does not, for the list's own tips.
    bool showNameTip(const QHelpEvent* help);
    // Takes away the tip a name showed, as the rows or columns change or
    // the rows scroll.
    void hideNameTip();

    QTreeWidget* m_list; // nullptr once the list is going
    QAbstractItemModel* m_model;
    QHeaderView* m_header;
    QWidget* m_viewport;
    int m_columns = 0;
    std::vector<int> m_least;
    // What each cell needs, row by row.
    std::vector<int> m_cells;
    // For each column, how many of its cells need each width.
    std::vector<std::map<int, int>> m_widths;
    // What each caption needs; kUnmeasured until measured in the font in use.
    std::vector<int> m_captions;
    // The tip shown for a cut name; "" when none is.
    QString m_tip;
};

} // namespace corvanta
