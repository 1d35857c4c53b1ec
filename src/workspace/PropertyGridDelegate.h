#pragma once

#include "engine/Value.h"

#include <QStyledItemDelegate>
#include <optional>

namespace corvanta {

// Draws the property grid's rows (headers, read-only values, the button of a
// dialog row, lines between cells) and makes the editor of a row from the
// table of row types. The editor's value is read back by the grid through
// editorValue(); the delegate never writes into the model.
class PropertyGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PropertyGridDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The row number (from 1) an editor made here edits; 0 for any other widget.
    static int16_t editorRow(const QWidget* editor);
    // The value an editor holds, in the form its row type takes: text, a
    // Boolean, the chosen text, an Integer or Long, a Double. None while
    // the entry is no such value (an unfinished number, nothing chosen).
    static std::optional<Value> editorValue(const QWidget* editor);
    // Where a dialog row's "..." button sits in its value cell.
    static QRect buttonRect(const QRect& cell);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace corvanta
