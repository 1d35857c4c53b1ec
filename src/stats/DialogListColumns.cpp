#include "DialogListColumns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace corvanta {

DialogListColumns::DialogListColumns(QTreeWidget* list, std::vector<int> leastWidths)
    // Owned by the header, which goes before the list's model: the model
    // signals a reset as it goes, when the columns are no more.
    : QObject(list->header()), m_list(list), m_least(std::move(leastWidths)) {
    m_least.resize(static_cast<std::size_t>(list->columnCount()), 0);
    m_texts.assign(m_least.size(), 0);
    QAbstractItemModel* model = list->model();
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (parent.isValid())
                    return;
                measureRows(first, last);
                apply();
            });
    auto again = [this] {
        remeasure();
        apply();
    };
    connect(model, &QAbstractItemModel::rowsRemoved, this, again);
    connect(model, &QAbstractItemModel::dataChanged, this, again);
    connect(model, &QAbstractItemModel::modelReset, this, again);
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { apply(); });
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    remeasure();
    apply();
}

bool DialogListColumns::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        remeasure();
        apply();
    } else if (watched == m_list->viewport() && event->type() == QEvent::Resize) {
        // The room the last column takes changes with the list, and with its
        // vertical scroll bar.
        apply();
    }
    return QObject::eventFilter(watched, event);
}

void DialogListColumns::measureRows(int first, int last) {
    const QAbstractItemModel* model = m_list->model();
    for (int r = first; r <= last; ++r)
        for (std::size_t c = 0; c < m_texts.size(); ++c)
            m_texts[c] = std::max(
                m_texts[c], m_list->sizeHintForIndex(model->index(r, static_cast<int>(c))).width());
}

void DialogListColumns::remeasure() {
    std::fill(m_texts.begin(), m_texts.end(), 0);
    const int rows = m_list->model()->rowCount();
    if (rows > 0)
        measureRows(0, rows - 1);
}

void DialogListColumns::apply() {
    QHeaderView* header = m_list->header();
    const int columns = static_cast<int>(m_texts.size());
    int used = 0;
    for (int c = 0; c < columns; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        const int least = m_least[i] > 0 ? m_least[i] : header->defaultSectionSize();
        int width = std::max({least, header->sectionSizeHint(c), m_texts[i]});
        if (c == columns - 1)
            width = std::max(width, m_list->viewport()->width() - used);
        header->resizeSection(c, width);
        used += width;
    }
}

} // namespace corvanta
