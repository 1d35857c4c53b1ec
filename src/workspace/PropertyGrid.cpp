#include "PropertyGrid.h"

#include "PropertyGridDelegate.h"
#include "PropertyGridModel.h"
#include "common/CommandGuard.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <vector>

namespace corvanta {

namespace {

constexpr int kDefaultNameWidth = 140;
// Failures of the edit events that nothing else trapped are reported like
// those of any other command.
constexpr const char* kEditCommand = "PLC1_RowChanged";

} // namespace

PropertyGrid::PropertyGrid(QWidget* parent)
    : QTreeView(parent), m_model(new PropertyGridModel(this)),
      m_delegate(new PropertyGridDelegate(this)) {
    setObjectName(QStringLiteral("propertyGrid"));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setAllColumnsShowFocus(true);
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed);
    setTextElideMode(Qt::ElideRight);
    setHeaderHidden(true);
    // The two columns share the viewport between them (see fitColumns), so
    // there is never anything to scroll sideways to: a view scrolls to the
    // cell clicked or edited, which would hide the start of the names.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fitColumns();
    m_rows.Changed = [this] { scheduleRefresh(); };
}

PropertyGrid::~PropertyGrid() {
    m_rows.Changed = nullptr;
    m_rows.ValidateRow = nullptr;
    m_rows.RowChanged = nullptr;
}

void PropertyGrid::setNameColumnWidth(int pixels) {
    m_rows.setNameColumnWidth(pixels);
    fitColumns();
}

void PropertyGrid::fitColumns() {
    // The hidden header does not stretch its last section as the viewport
    // changes (a vertical scroll bar comes and goes): the value column is
    // given what the name column leaves.
    const int room = viewport()->width();
    const long asked = m_rows.NameColumnWidth() > 0 ? m_rows.NameColumnWidth() : kDefaultNameWidth;
    const int name = static_cast<int>(std::clamp<long>(asked, 0, room));
    header()->resizeSection(PropertyGridModel::NameColumn, name);
    header()->resizeSection(PropertyGridModel::ValueColumn, room - name);
}

void PropertyGrid::resizeEvent(QResizeEvent* event) {
    // Comes for the viewport too, as when the vertical scroll bar shows.
    QTreeView::resizeEvent(event);
    fitColumns();
}

int PropertyGrid::nameColumnWidth() const {
    return columnWidth(PropertyGridModel::NameColumn);
}

void PropertyGrid::scheduleRefresh() {
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_refreshQueued)
                refresh();
        },
        Qt::QueuedConnection);
}

void PropertyGrid::refresh() {
    m_refreshQueued = false;
    std::vector<PropertyRow> rows;
    rows.reserve(static_cast<size_t>(m_rows.count()));
    for (int16_t row = 1; row <= m_rows.count(); ++row)
        rows.push_back(m_rows.row(row));

    m_syncing = true;
    if (m_model->setRows(std::move(rows)) != PropertyGridModel::Update::None) {
        for (int i = 0; i < m_model->rowCount(); ++i)
            setFirstColumnSpanned(i, QModelIndex(), m_model->rowAt(i)->category);
    }
    m_syncing = false;

    fitColumns();
    applyCurrentRow();
}

void PropertyGrid::applyCurrentRow() {
    const int16_t current = m_rows.CurrentRow();
    const int viewRow = current >= 1 && current <= m_model->rowCount() ? current - 1 : -1;
    const QModelIndex shown = currentIndex();
    m_syncing = true;
    if (viewRow < 0) {
        if (shown.isValid())
            selectionModel()->clear();
    } else if (!shown.isValid() || shown.row() != viewRow) {
        setCurrentIndex(m_model->index(viewRow, PropertyGridModel::NameColumn));
    }
    m_syncing = false;
    if (viewRow >= 0)
        scrollTo(m_model->index(viewRow, PropertyGridModel::NameColumn));
}

void PropertyGrid::openRow(int16_t row) {
    const PropertyRow* shown = m_model->rowAt(row - 1);
    if (!shown)
        return;
    if (PropertyGridModel::isActivatable(*shown)) {
        activateRow(row);
        return;
    }
    if (!PropertyGridModel::isEditable(*shown))
        return;
    if (currentIndex().row() != row - 1)
        setCurrentIndex(m_model->index(row - 1, PropertyGridModel::NameColumn));
    edit(m_model->index(row - 1, PropertyGridModel::ValueColumn));
}

void PropertyGrid::activateRow(int16_t row) {
    if (row < 1 || row > m_rows.count() || !PropertyGridModel::isActivatable(m_rows.row(row)))
        return;
    runCommand(kEditCommand, [&] { m_rows.activate(row); });
}

void PropertyGrid::commitRow(int16_t row, const Value& value) {
    // The rows may have been rebuilt while the editor was open.
    if (row < 1 || row > m_rows.count())
        return;
    // Leaving an editor without changing anything is no edit.
    if (PropertyGridModel::valueText(m_rows.RowValue(row)) == PropertyGridModel::valueText(value))
        return;
    runCommand(kEditCommand, [&] { m_rows.edit(row, value); });
}

bool PropertyGrid::isStop(int viewRow) const {
    const PropertyRow* row = m_model->rowAt(viewRow);
    return row && !row->category;
}

int16_t PropertyGrid::buttonRowAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid() || index.column() != PropertyGridModel::ValueColumn)
        return 0;
    const PropertyRow* row = m_model->rowAt(index.row());
    if (!row || !PropertyGridModel::isActivatable(*row) ||
        !PropertyGridDelegate::buttonRect(visualRect(index)).contains(point))
        return 0;
    return static_cast<int16_t>(index.row() + 1);
}

bool PropertyGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!index.isValid())
        return QTreeView::edit(index, trigger, event);
    const PropertyRow* row = m_model->rowAt(index.row());
    if (row && PropertyGridModel::isActivatable(*row) &&
        (trigger == DoubleClicked || trigger == EditKeyPressed)) {
        // A double-click on the button itself was activated by its first click.
        const auto* mouse = event && event->type() == QEvent::MouseButtonDblClick
                                ? static_cast<QMouseEvent*>(event)
                                : nullptr;
        if (!mouse || buttonRowAt(mouse->position().toPoint()) == 0)
            activateRow(static_cast<int16_t>(index.row() + 1));
        return true;
    }
    // Whichever cell of a row is clicked, the value is what gets edited.
    return QTreeView::edit(index.siblingAtColumn(PropertyGridModel::ValueColumn), trigger, event);
}

QModelIndex PropertyGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const int count = m_model->rowCount();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    const int from = current.isValid() ? current.row() : -1;
    int start = 0;
    int step = 1;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        start = from < 0 ? 0 : from - 1;
        step = from < 0 ? 1 : -1;
        break;
    case MoveDown:
    case MoveNext:
        start = from + 1;
        break;
    case MoveHome:
        break;
    case MoveEnd:
        start = count - 1;
        step = -1;
        break;
    case MovePageUp:
    case MovePageDown: {
        const QModelIndex paged = QTreeView::moveCursor(cursorAction, modifiers);
        start = paged.isValid() ? paged.row() : from;
        step = cursorAction == MovePageUp ? -1 : 1;
        break;
    }
    default: // left and right: a two-column grid has nowhere to go
        return current;
    }
    for (int row = start; row >= 0 && row < count; row += step) {
        if (isStop(row))
            return m_model->index(row, PropertyGridModel::NameColumn);
    }
    // Nothing further that way: a page move lands on the nearest row back,
    // a step stays where it is.
    if (cursorAction == MovePageUp || cursorAction == MovePageDown || cursorAction == MoveHome ||
        cursorAction == MoveEnd || from < 0) {
        for (int row = start; row >= 0 && row < count; row -= step) {
            if (isStop(row))
                return m_model->index(row, PropertyGridModel::NameColumn);
        }
    }
    return current;
}

void PropertyGrid::keyPressEvent(QKeyEvent* event) {
    // Keys an open editor passed on belong to the editor's own handling.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (state() != EditingState && plain) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            if (currentIndex().isValid()) {
                openRow(static_cast<int16_t>(currentIndex().row() + 1));
                event->accept();
                return;
            }
            break;
        default:
            break;
        }
    }
    QTreeView::keyPressEvent(event);
}

void PropertyGrid::mousePressEvent(QMouseEvent* event) {
    m_buttonPressRow =
        event->button() == Qt::LeftButton ? buttonRowAt(event->position().toPoint()) : 0;
    QTreeView::mousePressEvent(event);
}

void PropertyGrid::mouseReleaseEvent(QMouseEvent* event) {
    const int16_t pressed = m_buttonPressRow;
    m_buttonPressRow = 0;
    const int16_t released =
        event->button() == Qt::LeftButton ? buttonRowAt(event->position().toPoint()) : 0;
    QTreeView::mouseReleaseEvent(event);
    if (released != 0 && released == pressed)
        activateRow(released);
}

void PropertyGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The editor sits in the value column while the current index is in the
    // name column, so the view would leave it open: moving to another row
    // commits it (or drops it when the grid moves itself, see commitData).
    if (previous.isValid() && (!current.isValid() || current.row() != previous.row()))
        finishEditing(previous);
    QTreeView::currentChanged(current, previous);
    if (!m_syncing)
        m_rows.setCurrentRow(current.isValid() ? static_cast<int16_t>(current.row() + 1) : 0);
}

void PropertyGrid::finishEditing() {
    finishEditing(currentIndex());
}

void PropertyGrid::finishEditing(const QModelIndex& row) {
    if (!row.isValid())
        return;
    if (QWidget* editor = indexWidget(row.siblingAtColumn(PropertyGridModel::ValueColumn))) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    }
}

void PropertyGrid::commitData(QWidget* editor) {
    m_pending.reset();
    // The grid moving its own selection drops an entry instead of taking it.
    if (m_syncing)
        return;
    const int16_t row = PropertyGridDelegate::editorRow(editor);
    if (row == 0) {
        QTreeView::commitData(editor);
        return;
    }
    // An unfinished entry (a lone "-", nothing chosen) is no value to take.
    if (std::optional<Value> value = PropertyGridDelegate::editorValue(editor))
        m_pending = PendingCommit{editor, row, std::move(*value)};
}

void PropertyGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    std::optional<PendingCommit> pending;
    if (m_pending && m_pending->editor == editor)
        pending = std::move(m_pending);
    m_pending.reset();
    // Tab commits and stays on its row: the edit rebuilds the sheet anyway.
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::NoHint;
    // The editor is gone before the events run, so a handler that rebuilds
    // the rows finds no editor to update.
    QTreeView::closeEditor(editor, hint);
    if (pending && hint != QAbstractItemDelegate::RevertModelCache)
        commitRow(pending->row, pending->value);
}

} // namespace corvanta
