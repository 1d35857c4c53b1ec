/*
 * Shows the three lists of an AssignmentLists in tree widgets and turns clicks and keys into calls
 * on it. Changes flow one way: a handler alters m_lists, which calls back through the Listener
 * methods, and these repeat the change in the matching widget. Row i of the model is therefore
 * item i of the view, and rowItem() relies on it. Each list has to be created with makeList()
 * before its rows are loaded, since the callbacks skip a list without a view. Closing the dialog
 * passes a change on to the owner's callback.
 */
#include "AssignmentDialog.h"

#include "DialogListColumns.h"
#include "ListKeyboard.h"

#include "platform/Dialogs.h"

#include "common/CommandGuard.h"

#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "engine/EngineHolder.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <utility>

namespace corvanta {

namespace {

constexpr int kTwipsPerPixel = 15;
// Adding half a pixel before the division rounds to the nearest pixel: 9600 twips give 9607 / 15 =
// 640, 8 twips give 1, 7 give 0.
constexpr int px(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

constexpr int kWidthTwips = 9600;
constexpr int kHeightTwips = 6000;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

AssignmentDialog::AssignmentDialog(const char* objectName, const char* caption,
                                   std::function<void()> markDesignChanged, QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_markDesignChanged(std::move(markDesignChanged)),
      m_keyboard(std::make_unique<ListKeyboard>(this, [this] { escapePressed(); })) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QString::fromLatin1(caption));
    setModal(true);
    setFixedSize(px(kWidthTwips), px(kHeightTwips));
    setSizeGripEnabled(false);
    m_lists.setListener(this);
}

// Defined here because ListKeyboard is an incomplete type in the header, and unique_ptr needs the
// full type to delete it.
AssignmentDialog::~AssignmentDialog() = default;

// Null until makeList() has run for that list; the enum value is the index into the arrays.
QTreeWidget* AssignmentDialog::view(AssignmentList list) const {
    return m_views[static_cast<int>(list)];
}

std::string AssignmentDialog::keyOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole).toString().toStdString() : std::string();
}

// Finds the position in the model, ignoring case, and takes the item at the same position in the
// view.
QTreeWidgetItem* AssignmentDialog::rowItem(AssignmentList list, const std::string& key) const {
    QTreeWidget* v = view(list);
    const std::vector<AssignmentRow>& rows = m_lists.rows(list);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (equalsNoCase(rows[i].key, key))
            return v ? v->topLevelItem(static_cast<int>(i)) : nullptr;
    return nullptr;
}

QTreeWidget* AssignmentDialog::makeList(AssignmentList list, const char* name,
                                        const std::vector<Column>& columns, int left, int top,
                                        int width, int height, ClickHandler onClick) {
    auto* v = new QTreeWidget(this);
    v->setObjectName(QString::fromLatin1(name));
    v->setGeometry(px(left), px(top), px(width), px(height));
    v->setRootIsDecorated(false);
    v->setItemsExpandable(false);
    v->setUniformRowHeights(true);
    // Sorting would move items away from their model positions and break every lookup by index.
    v->setSortingEnabled(false);
    v->setWordWrap(false);
    v->setTextElideMode(Qt::ElideRight);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setColumnCount(static_cast<int>(columns.size()));
    QStringList captions;
    for (const Column& c : columns)
        captions << QString::fromLatin1(c.caption);
    v->setHeaderLabels(captions);
    v->header()->setStretchLastSection(false);
    v->header()->setSectionsMovable(false);
    std::vector<int> widths;
    for (const Column& c : columns)
        widths.push_back(c.width);
    new DialogListColumns(v, std::move(widths));
    m_views[static_cast<int>(list)] = v;
    m_onClick[static_cast<int>(list)] = std::move(onClick);
    m_keyboard->addList(
        v, [this, list](int row) { rowChosen(list, keyOf(view(list)->topLevelItem(row))); });
    // The handler runs once the view has finished with the click, so it may
    // drop the clicked row.
    connect(v, &QTreeWidget::itemClicked, this, [this, list](QTreeWidgetItem* item, int) {
        if (!item)
            return;
        // The key is copied now, because the item may be deleted before the queued call runs. The
        // QPointer covers the dialog itself going away in the meantime.
        QMetaObject::invokeMethod(
            this,
            [self = QPointer<AssignmentDialog>(this), list, key = keyOf(item)] {
                if (self)
                    self->rowChosen(list, key);
            },
            Qt::QueuedConnection);
    });
    return v;
}

QLabel* AssignmentDialog::makeCaption(const char* text, int left, int top, int width) {
    auto* label = new QLabel(QString::fromLatin1(text), this);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(9.75);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->setGeometry(px(left), px(top), px(width), px(300));
    return label;
}

QPushButton* AssignmentDialog::makeButton(const char* name, const char* caption, int left, int top,
                                          int width, int height) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter on a list row could
    // then press one.
    b->setAutoDefault(false);
    b->setGeometry(px(left), px(top), px(width), px(height));
    return b;
}

// Without a matching row the present selection stays as it is.
void AssignmentDialog::selectRow(AssignmentList list, const std::string& key) {
    QTreeWidget* v = view(list);
    QTreeWidgetItem* item = rowItem(list, key);
    if (!v || !item)
        return;
    v->setCurrentItem(item);
    item->setSelected(true);
}

Component& AssignmentDialog::component(std::string_view key) {
    return designEngine().components().Item(key);
}

Component& AssignmentDialog::body() {
    return component("1_");
}

bool AssignmentDialog::runCommand(const char* name, const std::function<void()>& command) {
    // The qualified name is needed: a plain runCommand would call this method again without end.
    return corvanta::runCommand(name, command);
}

std::string AssignmentDialog::linkClickedCandidate(const std::string& key,
                                                   AssignmentLists::CandidateUse use,
                                                   const char* noOwner) {
    const AssignmentLists::LinkOutcome outcome = m_lists.linkCandidate(key, use);
    if (outcome == AssignmentLists::LinkOutcome::NoCurrentOwner) {
        dialogs().messageBox(noOwner, MsgButtons::Ok);
        return {};
    }
    // Outcomes other than a missing owner are answered with an empty key and no message.
    if (outcome != AssignmentLists::LinkOutcome::Linked)
        return {};
    // Relies on a newly linked member being the last row of the members' list.
    return m_lists.rows(AssignmentList::Members).back().key;
}

void AssignmentDialog::done(int result) {
    // However the dialog is closed, a change is handed over once.
    if (m_lists.changed() && !m_handedOver) {
        // Set before the callback, so a callback that closes the dialog again does not cause a
        // second call.
        m_handedOver = true;
        if (m_markDesignChanged)
            m_markDesignChanged();
    }
    QDialog::done(result);
}

void AssignmentDialog::escapePressed() {
    reject();
}

void AssignmentDialog::rowChosen(AssignmentList list, const std::string& key) {
    const ClickHandler& onClick = m_onClick[static_cast<int>(list)];
    // A queued click can arrive after its row has gone: of two quick clicks on one row, the first
    // may drop it, and the second then finds no key and does nothing.
    if (onClick && m_lists.contains(list, key))
        onClick(key);
}

void AssignmentDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_activated)
        return;
    // Set before activate(), so a further show event during it does not start the dialog twice.
    m_activated = true;
    // Every key reaches the form first, whichever control has the focus; a
    // keyboard user starts where the mouse would: at the owners.
    m_keyboard->start(view(AssignmentList::Owners));
    activate();
}

// Appends, to match the model's order. Column 0 holds the text and sub-item i goes to column i +
// 1; the key is stored in the item for keyOf().
void AssignmentDialog::rowAdded(AssignmentList list, const AssignmentRow& row) {
    QTreeWidget* v = view(list);
    if (!v)
        return;
    auto* item = new QTreeWidgetItem;
    item->setText(0, qs(row.text));
    item->setData(0, Qt::UserRole, qs(row.key));
    for (std::size_t i = 0; i < row.subItems.size(); ++i)
        item->setText(static_cast<int>(i + 1), qs(row.subItems[i]));
    v->addTopLevelItem(item);
}

void AssignmentDialog::rowRemoved(AssignmentList list, std::size_t index) {
    // takeTopLevelItem() hands ownership back to the caller, so the item must be deleted here.
    if (QTreeWidget* v = view(list))
        delete v->takeTopLevelItem(static_cast<int>(index));
}

void AssignmentDialog::listCleared(AssignmentList list) {
    if (QTreeWidget* v = view(list))
        v->clear();
}

// The column counts as the view does: 0 is the row's own text, 1 its first sub-item.
void AssignmentDialog::cellChanged(AssignmentList list, std::size_t index, std::size_t column,
                                   const std::string& text) {
    if (QTreeWidget* v = view(list))
        if (QTreeWidgetItem* item = v->topLevelItem(static_cast<int>(index)))
            item->setText(static_cast<int>(column), qs(text));
}

} // namespace corvanta
