#pragma once

// Whether a report-view list shows its captions and texts in full, judged
// by what the header and the list paint rather than by any size hint.

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace corvanta::testing {

namespace readable_detail {

// Reaches the header's own painting of a section.
struct SectionPainter : QHeaderView {
    using QHeaderView::paintSection;
};

// Section `section` of the header as the header paints it, `width` wide.
inline QImage paintedSection(const QHeaderView* header, int section, int width) {
    QImage image(width, header->height(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(header->font());
    const auto paint = &SectionPainter::paintSection;
    (header->*paint)(&painter, QRect(0, 0, width, header->height()), section);
    return image;
}

inline bool sameColumns(const QImage& a, const QImage& b, int from, int to) {
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        if (!std::equal(lineA + from, lineA + to, lineB + from))
            return false;
    }
    return true;
}

// Whether every column of `image` in [from, to) looks like column `blank`.
inline bool blankColumns(const QImage& image, int from, int to, int blank) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(line + from, line + to, [&](QRgb p) { return p != line[blank]; }))
            return false;
    }
    return true;
}

} // namespace readable_detail

// Whether the header, with section `section` `width` pixels wide, paints
// its caption in full: all that a far wider section shows of it lies
// inside, left of the separator, and looks the same.
inline bool captionShownInFull(const QHeaderView* header, int section, int width) {
    using namespace readable_detail;
    // A section's right edge holds its separator.
    constexpr int kEdge = 2;
    if (width <= kEdge)
        return false;
    const int wideWidth = 4 * width + 200;
    const QImage narrow = paintedSection(header, section, width);
    const QImage wide = paintedSection(header, section, wideWidth);
    return sameColumns(narrow, wide, 0, width - kEdge) &&
           blankColumns(wide, width - kEdge, wideWidth - 10, wideWidth - 10);
}

// The least width at which the header paints that caption in full; a
// caption it never paints in full needs more than any list has.
inline int leastCaptionWidth(const QHeaderView* header, int section) {
    constexpr int kWidest = 1 << 14;
    int low = 1, high = 1;
    while (!captionShownInFull(header, section, high))
        if ((high *= 2) > kWidest)
            return kWidest;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (captionShownInFull(header, section, mid))
            high = mid;
        else
            low = mid + 1;
    }
    return high;
}

namespace readable_detail {

// The room a list has for its columns, and what they need side by side:
// every caption and text, and every caption and text but the names.
struct Room {
    int room = 0;
    int everyColumn = 0;
    int everyFigure = 0;
};

inline Room roomOf(const QTreeWidget* list) {
    Room r;
    r.room = list->viewport()->width();
    for (int c = 0; c < list->columnCount(); ++c) {
        const int caption = leastCaptionWidth(list->header(), c);
        int texts = 0;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts = std::max(texts, list->sizeHintForIndex(list->model()->index(row, c)).width());
        r.everyColumn += std::max(caption, texts);
        r.everyFigure += c == 0 ? caption : std::max(caption, texts);
    }
    return r;
}

} // namespace readable_detail

// The pointer comes to rest on a row of a list, scrolled into sight; the
// point it rests on, in the list's viewport.
inline QPoint restPointerOn(QTreeWidget* list, int row) {
    // A tip shown before goes at once, as when the window loses the focus.
    QObject elsewhere;
    QEvent away(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&elsewhere, &away);
    QTreeWidgetItem* item = list->topLevelItem(row);
    list->scrollToItem(item);
    const QPoint at = (list->visualItemRect(item) & list->viewport()->rect()).center();
    QHelpEvent rest(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &rest);
    return at;
}

// The tip a user reads, as plain text; "" where none shows.
inline QString shownTip() {
    if (!QToolTip::isVisible())
        return {};
    const QString tip = QToolTip::text();
    return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}

// The tip a user reads where the pointer rests on a row of a list, as plain
// text; "" where none shows.
inline QString tipOverRow(QTreeWidget* list, int row) {
    restPointerOn(list, row);
    return shownTip();
}

// The widths the captions and texts need, side by side, fit in the list.
inline bool hasRoomForEveryColumn(const QTreeWidget* list) {
    const readable_detail::Room r = readable_detail::roomOf(list);
    return r.everyColumn <= r.room;
}

// The captions and the texts of every column but the first, the names,
// side by side fit in the list.
inline bool hasRoomForEveryFigure(const QTreeWidget* list) {
    const readable_detail::Room r = readable_detail::roomOf(list);
    return r.everyFigure <= r.room;
}

// Every caption and every text of a list can be read in full in its column,
// in the list's own font, but for the names where they give way, and a name
// cut short shows whole as its row's tip, a name in full none; the last
// column reaches the right edge of the list; where the list has room for
// every caption and text, or for all but the names that give way, all of
// them lie in sight.
inline void expectReadable(QTreeWidget* list) {
    SCOPED_TRACE(list->objectName().toStdString());
    const QHeaderView* header = list->header();
    const QFontMetrics font(list->font());
    const int columns = list->columnCount();
    const readable_detail::Room room = readable_detail::roomOf(list);
    // The names give way to the other columns where the list has others
    // and no room for every caption and text, but room for them all but
    // the names; where it has not even that, the list scrolls to them.
    const bool giveWay =
        columns > 1 && room.everyColumn > room.room && room.everyFigure <= room.room;
    for (int c = 0; c < columns; ++c) {
        const QString caption = list->headerItem()->text(c);
        EXPECT_TRUE(captionShownInFull(header, c, list->columnWidth(c)))
            << caption.toStdString() << " in " << list->columnWidth(c) << " px";
        if (c == 0 && giveWay)
            continue;
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            const QString text = list->topLevelItem(r)->text(c);
            const QModelIndex index = list->model()->index(r, c);
            EXPECT_GT(list->columnWidth(c), font.horizontalAdvance(text)) << text.toStdString();
            EXPECT_GE(list->columnWidth(c), list->sizeHintForIndex(index).width())
                << text.toStdString();
        }
    }
    // No blank strip to the right of the last column.
    EXPECT_GE(header->length(), list->viewport()->width());
    if ((giveWay ? room.everyFigure : room.everyColumn) <= room.room) {
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
        for (int c = 0; c < columns; ++c)
            EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c),
                      list->viewport()->width())
                << list->headerItem()->text(c).toStdString();
    }
    // The rows as they were scrolled, once their tips are read; the first
    // wrong tip tells enough.
    const int across = list->horizontalScrollBar()->value();
    const int down = list->verticalScrollBar()->value();
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        const QString name = list->topLevelItem(r)->text(0);
        const bool whole =
            list->columnWidth(0) > font.horizontalAdvance(name) &&
            list->columnWidth(0) >= list->sizeHintForIndex(list->model()->index(r, 0)).width();
        const std::string tip = tipOverRow(list, r).toStdString();
        if (tip != (whole ? "" : name.toStdString())) {
            ADD_FAILURE() << "row " << r << ", " << name.toStdString() << " in "
                          << list->columnWidth(0) << " px, has the tip \"" << tip << "\"";
            break;
        }
    }
    list->horizontalScrollBar()->setValue(across);
    list->verticalScrollBar()->setValue(down);
}

} // namespace corvanta::testing
