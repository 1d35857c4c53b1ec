#include "ListKeyboard.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace corvanta {

ListKeyboard::ListKeyboard(QWidget* area, std::function<void()> escape)
    : m_area(area), m_escape(std::move(escape)) {
    if (area)
        area->installEventFilter(this);
}

void ListKeyboard::addList(QAbstractItemView* list, RowAction chosen) {
    m_lists.push_back({list, std::move(chosen)});
    list->installEventFilter(this);
}

void ListKeyboard::start(QWidget* first) {
    if (m_area)
        for (QWidget* child : m_area->findChildren<QWidget*>())
            child->installEventFilter(this);
    if (first)
        first->setFocus(Qt::ActiveWindowFocusReason);
}

const ListKeyboard::List* ListKeyboard::listOf(const QObject* widget) const {
    for (const List& list : m_lists)
        if (widget && widget == list.view)
            return &list;
    return nullptr;
}

void ListKeyboard::rowKeyPressed(const List& list) {
    const QPointer<QAbstractItemView> view = list.view;
    const RowAction chosen = list.chosen;
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || !chosen)
        return;
    const int row = current.row();
    const QModelIndex rowIndex = view->model()->index(row, 0, view->rootIndex());
    // Selected as a click selects it.
    view->setCurrentIndex(rowIndex);
    const QPersistentModelIndex stays(rowIndex);
    chosen(row);
    if (!view || stays.isValid())
        return;
    const int rows = view->model()->rowCount(view->rootIndex());
    if (rows == 0)
        return;
    // The next key acts on the row that moved up into its place, or on the
    // last row when the last one left.
    view->setCurrentIndex(view->model()->index(std::min(row, rows - 1), 0, view->rootIndex()));
}

void ListKeyboard::listFocused(QAbstractItemView* view, Qt::FocusReason reason) {
    if (view->currentIndex().isValid() || view->model()->rowCount(view->rootIndex()) == 0)
        return;
    // A click gives the focus before the list takes the press: were the list
    // to scroll to its first row now, the press would land on whatever row
    // then stood under the pointer.
    const bool autoScroll = view->hasAutoScroll();
    if (reason == Qt::MouseFocusReason)
        view->setAutoScroll(false);
    view->selectionModel()->setCurrentIndex(view->model()->index(0, 0, view->rootIndex()),
                                            QItemSelectionModel::NoUpdate);
    view->setAutoScroll(autoScroll);
}

bool ListKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (const List* list = listOf(watched))
            listFocused(list->view, static_cast<QFocusEvent*>(event)->reason());
    } else if (event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_Escape && m_escape) {
            const std::function<void()> escape = m_escape;
            escape();
            return true;
        }
        const Qt::KeyboardModifiers modifiers = keyEvent->modifiers() & ~Qt::KeypadModifier;
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (modifiers == Qt::NoModifier && (enter || key == Qt::Key_Space)) {
            // Taken here, whether or not the list has a current row, so that
            // no key of a list reaches a default button.
            if (const List* list = listOf(watched)) {
                rowKeyPressed(*list);
                return true;
            }
            if (auto* button = qobject_cast<QPushButton*>(watched); button && enter) {
                if (button->isEnabled())
                    button->click();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvanta
