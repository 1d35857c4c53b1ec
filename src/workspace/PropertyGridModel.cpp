/*
 * Serves a private copy of the property rows to Qt's view as a flat table of two columns. setRows
 * replaces the copy and tells the view how much changed; data() and flags() then answer from it
 * through rowAt(), so an index outside the rows yields an empty result instead of a bad access.
 */
#include "PropertyGridModel.h"

#include "platform/LiteralText.h"

#include <QFont>
#include <utility>

namespace corvanta {

PropertyGridModel::PropertyGridModel(QObject* parent) : QAbstractTableModel(parent) {}

PropertyGridModel::Update PropertyGridModel::setRows(std::vector<PropertyRow> rows) {
    if (rows == m_rows)
        return Update::None;
    // With an equal count the rows keep their places, so the view can hold on to its selection and
    // scroll position, which a reset would drop. Two empty lists were already caught as equal
    // above, so rowCount() - 1 is at least 0 here.
    if (rows.size() == m_rows.size()) {
        m_rows = std::move(rows);
        emit dataChanged(index(0, NameColumn), index(rowCount() - 1, ValueColumn));
        return Update::Values;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    return Update::Rebuilt;
}

// The pointer leads into m_rows, so it must not be kept across a setRows call that replaces the
// rows.
const PropertyRow* PropertyGridModel::rowAt(int viewRow) const {
    if (viewRow < 0 || viewRow >= static_cast<int>(m_rows.size()))
        return nullptr;
    return &m_rows[static_cast<size_t>(viewRow)];
}

QString PropertyGridModel::valueText(const Value& value) {
    if (value.isArray()) {
        QStringList items;
        for (const std::string& item : value.toArray())
            items << QString::fromStdString(item);
        return items.join(QStringLiteral(", "));
    }
    return QString::fromStdString(value.toString());
}

bool PropertyGridModel::isEditable(const PropertyRow& row) {
    return !row.disabled && !row.category && row.type != RowDialog;
}

bool PropertyGridModel::isActivatable(const PropertyRow& row) {
    return !row.disabled && !row.category && row.type == RowDialog;
}

// A valid parent is a cell, and cells have no children; returning the full count there would make
// the table look like an endless tree.
int PropertyGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PropertyGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant PropertyGridModel::data(const QModelIndex& index, int role) const {
    const PropertyRow* row = rowAt(index.row());
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() == NameColumn)
            return QString::fromStdString(row->caption);
        return row->category ? QString() : valueText(row->value);
    case Qt::ToolTipRole:
        // A tip would take a value that starts like a tag for markup.
        return literalToolTip(data(index, Qt::DisplayRole).toString());
    case Qt::FontRole:
        if (row->category) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags PropertyGridModel::flags(const QModelIndex& index) const {
    const PropertyRow* row = rowAt(index.row());
    if (!row)
        return Qt::NoItemFlags;
    // Headers are landmarks, not stops.
    if (row->category)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The name column stays read-only even when the row's value can be edited.
    if (index.column() == ValueColumn && isEditable(*row))
        flags |= Qt::ItemIsEditable;
    return flags;
}

} // namespace corvanta
