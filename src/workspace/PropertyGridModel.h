#pragma once

#include "sheets/PropertyRows.h"

#include <QAbstractTableModel>
#include <vector>

namespace corvanta {

// What the property grid shows: a copy of the rows taken at the grid's last
// refresh, in two columns (name, value). Holding a copy keeps the view
// consistent while the rows are being rebuilt between two refreshes.
class PropertyGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn = 0, ValueColumn = 1 };
    enum class Update { None, Values, Rebuilt };

    explicit PropertyGridModel(QObject* parent = nullptr);

    // Takes the rows: nothing happens when they are the rows already shown;
    // the same number of rows is a change of data, any other a reset.
    Update setRows(std::vector<PropertyRow> rows);
    // The row at a view row (0-based); nullptr outside the rows.
    const PropertyRow* rowAt(int viewRow) const;

    // The text a value shows: numbers in plain form, Booleans "True" and
    // "False", texts as they are.
    static QString valueText(const Value& value);
    // Rows that take an edit in an editor (dialog rows are activated instead).
    static bool isEditable(const PropertyRow& row);
    static bool isActivatable(const PropertyRow& row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<PropertyRow> m_rows;
};

} // namespace corvanta
