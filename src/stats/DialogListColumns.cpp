#include "DialogListColumns.h"

#include "platform/LiteralText.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>
#include <numeric>
#include <utility>

namespace corvanta {

DialogListColumns::DialogListColumns(QTreeWidget* list, std::vector<int> leastWidths)
    // Owned by the header, which goes before the list's model: the model
    // signals a reset as it goes, when the columns are no more.
    : QObject(list->header()), m_list(list), m_model(list->model()), m_header(list->header()),
      m_viewport(list->viewport()), m_least(std::move(leastWidths)) {
    QAbstractItemModel* model = m_model;
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    rowsInserted(first, last);
            });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    rowsRemoved(first, last);
            });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                if (!topLeft.parent().isValid())
                    cellsChanged(topLeft.row(), bottomRight.row(), topLeft.column(),
                                 bottomRight.column());
            });
    const auto again = [this] { remeasureAll(); };
    connect(model, &QAbstractItemModel::modelReset, this, again);
    connect(model, &QAbstractItemModel::layoutChanged, this, again);
    connect(model, &QAbstractItemModel::columnsInserted, this, again);
    connect(model, &QAbstractItemModel::columnsRemoved, this, again);
    const auto captionsAgain = [this] { remeasureCaptions(); };
    connect(model, &QAbstractItemModel::headerDataChanged, this, captionsAgain);
    connect(m_header, &QHeaderView::sortIndicatorChanged, this, captionsAgain);
    // The viewport is the first of the list's parts to go when the list
    // goes; from then on nothing of the list may be used, whatever events
    // still come.
    connect(m_viewport, &QObject::destroyed, this, [this] {
        disconnect(m_model, nullptr, this, nullptr);
        m_list = nullptr;
    });
    // A scroll puts another row under a pointer at rest, where a name's tip
    // would go on showing the row that was there.
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideNameTip(); });
    list->installEventFilter(this);
    m_header->installEventFilter(this);
    m_viewport->installEventFilter(this);
    remeasureAll();
}

bool DialogListColumns::eventFilter(QObject* watched, QEvent* event) {
    // Only the pointers are compared: an event may come while the list is
    // being destroyed, when it is a list no more.
    if (!m_list)
        return false;
    const QEvent::Type type = event->type();
    const bool fontOrStyle = type == QEvent::FontChange || type == QEvent::StyleChange;
    if (watched == static_cast<QObject*>(m_viewport)) {
        // The room the last column takes changes with the list, and with its
        // vertical scroll bar.
        if (type == QEvent::Resize)
            apply();
        // A name cut short shows whole as its row's tip; the list dialogs
        // have a fixed size, so there is no other way to read it.
        if (type == QEvent::ToolTip)
            return showNameTip(static_cast<const QHelpEvent*>(event));
    } else if (watched == static_cast<QObject*>(m_header)) {
        if (fontOrStyle)
            remeasureCaptions();
    } else if (fontOrStyle) {
        remeasureAll();
    }
    return false;
}

std::size_t DialogListColumns::at(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
           static_cast<std::size_t>(column);
}

int& DialogListColumns::cell(int row, int column) {
    return m_cells[at(row, column)];
}

void DialogListColumns::measure(int row, int column) {
    const int width = m_list->sizeHintForIndex(m_model->index(row, column)).width();
    cell(row, column) = width;
    ++m_widths[static_cast<std::size_t>(column)][width];
}

void DialogListColumns::forget(int row, int column) {
    int& width = cell(row, column);
    if (width == kUnmeasured)
        return;
    std::map<int, int>& widths = m_widths[static_cast<std::size_t>(column)];
    const auto it = widths.find(width);
    if (it != widths.end() && --it->second == 0)
        widths.erase(it);
    width = kUnmeasured;
}

bool DialogListColumns::inStep(int rowsBefore) const {
    return m_columns == m_model->columnCount() && m_cells.size() == at(rowsBefore, 0);
}

void DialogListColumns::rowsInserted(int first, int last) {
    const int count = last - first + 1;
    if (!inStep(m_model->rowCount() - count) || first < 0 || count < 1) {
        remeasureAll();
        return;
    }
    m_cells.insert(m_cells.begin() + static_cast<std::ptrdiff_t>(at(first, 0)), at(count, 0),
                   kUnmeasured);
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < m_columns; ++c)
            measure(r, c);
    apply();
}

void DialogListColumns::rowsRemoved(int first, int last) {
    const int count = last - first + 1;
    if (!inStep(m_model->rowCount() + count) || first < 0 || count < 1) {
        remeasureAll();
        return;
    }
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < m_columns; ++c)
            forget(r, c);
    m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(at(first, 0)),
                  m_cells.begin() + static_cast<std::ptrdiff_t>(at(last + 1, 0)));
    apply();
}

void DialogListColumns::cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    const int rows = m_model->rowCount();
    if (!inStep(rows) || firstRow < 0 || lastRow >= rows) {
        remeasureAll();
        return;
    }
    firstColumn = std::max(firstColumn, 0);
    lastColumn = std::min(lastColumn, m_columns - 1);
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c) {
            forget(r, c);
            measure(r, c);
        }
    apply();
}

void DialogListColumns::remeasureAll() {
    m_columns = m_model->columnCount();
    m_least.resize(static_cast<std::size_t>(m_columns), 0);
    const int rows = m_model->rowCount();
    m_cells.assign(at(rows, 0), kUnmeasured);
    m_widths.assign(static_cast<std::size_t>(m_columns), {});
    m_captions.assign(static_cast<std::size_t>(m_columns), kUnmeasured);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            measure(r, c);
    apply();
}

void DialogListColumns::remeasureCaptions() {
    std::fill(m_captions.begin(), m_captions.end(), kUnmeasured);
    apply();
}

int DialogListColumns::widestText(int column) const {
    const std::map<int, int>& widths = m_widths[static_cast<std::size_t>(column)];
    return widths.empty() ? 0 : widths.rbegin()->first;
}

int DialogListColumns::captionWidth(int column) {
    int& width = m_captions[static_cast<std::size_t>(column)];
    if (width == kUnmeasured)
        width = paintedCaptionWidth(column);
    return width;
}

int DialogListColumns::paintedCaptionWidth(int column) const {
    // The header's own size hint measures every caption in bold, wider than
    // the header paints it; this measures what is painted.
    QStyleOptionHeader option;
    option.initFrom(m_header);
    option.state = QStyle::State_Raised | QStyle::State_Horizontal;
    if (m_header->isEnabled())
        option.state |= QStyle::State_Enabled;
    option.orientation = Qt::Horizontal;
    option.section = column;
    QFont font = m_header->font();
    const QVariant sectionFont = m_model->headerData(column, Qt::Horizontal, Qt::FontRole);
    if (sectionFont.canConvert<QFont>())
        font = qvariant_cast<QFont>(sectionFont);
    // A header that highlights the selected columns paints their captions
    // bold.
    if (m_header->sectionsClickable() && m_header->highlightSections())
        font.setBold(true);
    option.fontMetrics = QFontMetrics(font, m_header);
    option.text = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const QVariant decoration = m_model->headerData(column, Qt::Horizontal, Qt::DecorationRole);
    option.icon = qvariant_cast<QIcon>(decoration);
    if (option.icon.isNull())
        option.icon = qvariant_cast<QPixmap>(decoration);
    if (m_header->isSortIndicatorShown() && m_header->sortIndicatorSection() == column)
        option.sortIndicator = m_header->sortIndicatorOrder() == Qt::AscendingOrder
                                   ? QStyleOptionHeader::SortDown
                                   : QStyleOptionHeader::SortUp;
    return m_header->style()
        ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), m_header)
        .width();
}

void DialogListColumns::apply() {
    const std::size_t columns = static_cast<std::size_t>(m_columns);
    if (columns == 0)
        return;
    std::vector<int> widths(columns), needed(columns);
    for (std::size_t i = 0; i < columns; ++i) {
        const int c = static_cast<int>(i);
        needed[i] = std::max(captionWidth(c), widestText(c));
        const int least = m_least[i] > 0 ? m_least[i] : m_header->defaultSectionSize();
        widths[i] = std::max(least, needed[i]);
    }
    // What the user sees of the rows: less a scroll bar that stands beside
    // them, not one the style draws over them.
    const int room = m_viewport->width();
    const auto sum = [](const std::vector<int>& w) {
        return std::accumulate(w.begin(), w.end(), 0);
    };
    // The least widths give way where they alone would push a caption or a
    // text out of sight; then the names of the first column, down to their
    // caption, where that brings the other columns' captions and texts whole
    // into sight. Where even that cannot, cutting the names would gain
    // nothing: every column keeps what it needs and the list scrolls, as it
    // does for names alone in a list.
    if (sum(widths) > room) {
        widths = needed;
        const int others = sum(needed) - needed[0];
        if (columns > 1 && others + needed[0] > room && others + captionWidth(0) <= room)
            widths[0] = room - others;
    }
    int used = 0;
    for (std::size_t i = 0; i < columns; ++i) {
        int width = widths[i];
        if (i == columns - 1)
            width = std::max(width, room - used);
        m_header->resizeSection(static_cast<int>(i), width);
        used += width;
    }
    // A name's tip shown before may no longer be true.
    hideNameTip();
}

QString DialogListColumns::cutName(int row) const {
    const QModelIndex name = m_model->index(row, 0);
    if (!name.isValid() || m_list->sizeHintForIndex(name).width() <= m_header->sectionSize(0))
        return {};
    return name.data(Qt::DisplayRole).toString();
}

bool DialogListColumns::showNameTip(const QHelpEvent* help) {
    const QModelIndex index = m_list->indexAt(help->pos());
    const QString name = index.isValid() ? cutName(index.row()) : QString();
    if (name.isEmpty()) {
        hideNameTip();
        return false;
    }
    // The whole row, so that the tip goes when the pointer leaves it.
    const QRect cell = m_list->visualRect(index);
    const QRect row(0, cell.top(), m_viewport->width(), cell.height());
    m_tip = literalToolTip(name);
    QToolTip::showText(help->globalPos(), m_tip, m_viewport, row);
    return true;
}

void DialogListColumns::hideNameTip() {
    if (m_tip.isEmpty())
        return;
    if (QToolTip::isVisible() && QToolTip::text() == m_tip)
        QToolTip::hideText();
    m_tip.clear();
}

} // namespace corvanta
