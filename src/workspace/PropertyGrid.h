#pragma once

#include "sheets/PropertyRows.h"

#include <QPointer>
#include <QTreeView>
#include <optional>

namespace corvanta {

class PropertyGridDelegate;
class PropertyGridModel;

// The property grid `propertyGrid`: shows its rows (owned here, see rows()) as a
// name column and a value column, with category headers spanning both and
// read-only values greyed, and edits a row with the editor of its row type.
//
// Keyboard: Up/Down (and Home, End, PageUp, PageDown) move between rows,
// passing over headers; Enter or F2 opens the current row's editor, or
// activates a dialog row; in an editor Enter and Tab commit, Esc cancels.
// A double-click opens the editor or activates a dialog row; so does a click
// on the value of the selected row, or on a dialog row's "..." button.
//
// A commit hands the value to rows().edit() once (not at all when it equals
// the value shown); a refused value leaves the row showing its old value.
// The grid follows rows().Changed (which it owns) with one queued refresh,
// however many changes came before it.
class PropertyGrid : public QTreeView {
    Q_OBJECT
public:
    explicit PropertyGrid(QWidget* parent = nullptr);
    ~PropertyGrid() override;

    using QTreeView::edit;

    PropertyRows& rows() { return m_rows; }
    const PropertyRows& rows() const { return m_rows; }

    // Sets the rows' NameColumnWidth, which the name column follows as far
    // as the viewport allows; the value column takes the rest of it.
    void setNameColumnWidth(int pixels);
    int nameColumnWidth() const;

    // Brings the view up to date with the rows at once (normally queued).
    void refresh();

    // As Enter does: opens the editor of a row, or activates a dialog row.
    void openRow(int16_t row);
    // True while a row's editor is open.
    bool isEditing() const { return state() == EditingState; }
    // Takes an open editor's value as Enter does and closes it, so that a
    // command sees the design with what the user typed.
    void finishEditing();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

protected slots:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Commits and closes the editor of this row's value, if one is open.
    void finishEditing(const QModelIndex& row);
    void scheduleRefresh();
    void fitColumns();
    void applyCurrentRow();
    void activateRow(int16_t row);
    void commitRow(int16_t row, const Value& value);
    bool isStop(int viewRow) const;
    // The row whose "..." button is at a point of the viewport; 0 for none.
    int16_t buttonRowAt(const QPoint& point) const;

    PropertyRows m_rows;
    PropertyGridModel* m_model = nullptr;
    PropertyGridDelegate* m_delegate = nullptr;
    bool m_refreshQueued = false;
    // Set while the grid moves its own selection, so that the move neither
    // writes back to the rows nor commits an open editor.
    bool m_syncing = false;
    int16_t m_buttonPressRow = 0;

    struct PendingCommit {
        QPointer<QWidget> editor;
        int16_t row = 0;
        Value value;
    };
    std::optional<PendingCommit> m_pending;
};

} // namespace corvanta
