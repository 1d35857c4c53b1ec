#pragma once

#include <QObject>

#include <vector>

class QTreeWidget;

namespace corvanta {

// Keeps the columns of a dialog's flat report-view list readable: each is
// at least its least width, as wide as its caption and as wide as the widest
// text it holds, in the font in use, and the last one takes the room the
// others leave. It follows the list's rows, texts, font and size by itself
// and lives as long as the list's header.
class DialogListColumns : public QObject {
public:
    // leastWidths: one per column, in pixels; 0 gives that column the
    // header's default section size.
    DialogListColumns(QTreeWidget* list, std::vector<int> leastWidths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Widens the columns to the texts of these rows.
    void measureRows(int first, int last);
    // Measures every row afresh, so a column may narrow again.
    void remeasure();
    void apply();

    QTreeWidget* m_list;
    std::vector<int> m_least;
    std::vector<int> m_texts; // the widest text of each column, margins included
};

} // namespace corvanta
