/*
 * Creates, fills and reads the in-place editors of the property grid and paints its cells.
 * createEditor looks the row's type up in kEditors and marks the widget with its row number and
 * its place in that table; the later calls recognise the editor by those marks. setModelData
 * writes nothing, so a typed value leaves only through editorValue, which the grid asks when it
 * commits. Painting has three forms: category headers, dialog rows with a button, and plain cells.
 */
#include "PropertyGridDelegate.h"

#include "PlainNumberValidator.h"
#include "PropertyGridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <iterator>

namespace corvanta {

namespace {

const char* const kRowProperty = "corvantaGridRow";
const char* const kKindProperty = "corvantaGridEditor";
// Pixels between a dialog row's text and its button.
constexpr int kButtonGap = 2;

// share is the part taken from b: 0 gives a, 1 gives b, 0.5 the colour halfway. Alpha is not
// carried over, so the result is opaque.
QColor mix(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}

QColor lineColour(const QPalette& palette) {
    return mix(palette.color(QPalette::Base), palette.color(QPalette::Mid), 0.5);
}

QColor headerShade(const QPalette& palette) {
    return mix(palette.color(QPalette::Window), palette.color(QPalette::Mid), 0.35);
}

const PropertyRow* rowOf(const QModelIndex& index) {
    const auto* model = qobject_cast<const PropertyGridModel*>(index.model());
    return model ? model->rowAt(index.row()) : nullptr;
}

// Editors -------------------------------------------------------------------

QLineEdit* lineEditor(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    return edit;
}

// An entry that would not be taken is tinted, so Enter doing nothing is
// explained.
QLineEdit* numberEditor(QWidget* parent, PlainNumberValidator::Kind kind) {
    QLineEdit* edit = lineEditor(parent);
    edit->setValidator(new PlainNumberValidator(kind, edit));
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        // Starting afresh from the parent's palette takes the tint away again as soon as the text
        // is acceptable. Text set by loadLine comes through here too, not just typing.
        QPalette palette = edit->parentWidget() ? edit->parentWidget()->palette() : QPalette();
        if (!edit->hasAcceptableInput())
            palette.setColor(QPalette::Base, QColor(255, 224, 224));
        edit->setPalette(palette);
    });
    return edit;
}

void loadLine(QWidget* editor, const PropertyRow& row) {
    static_cast<QLineEdit*>(editor)->setText(PropertyGridModel::valueText(row.value));
}

QWidget* makeText(QWidget* parent, const PropertyRow&) {
    return lineEditor(parent);
}

std::optional<Value> readText(const QWidget* editor) {
    return Value(static_cast<const QLineEdit*>(editor)->text().toStdString());
}

QWidget* makeYesNo(QWidget* parent, const PropertyRow&) {
    auto* box = new QComboBox(parent);
    box->addItems({QStringLiteral("True"), QStringLiteral("False")});
    return box;
}

void loadYesNo(QWidget* editor, const PropertyRow& row) {
    bool yes = false;
    try {
        yes = row.value.toBool();
    } catch (...) {
        // A value that is no Boolean shows as False.
    }
    // The positions follow makeYesNo's order, True at 0 and False at 1; readYesNo counts on the
    // same order.
    static_cast<QComboBox*>(editor)->setCurrentIndex(yes ? 0 : 1);
}

std::optional<Value> readYesNo(const QWidget* editor) {
    const int chosen = static_cast<const QComboBox*>(editor)->currentIndex();
    if (chosen < 0)
        return std::nullopt;
    return Value(chosen == 0);
}

QWidget* makeList(QWidget* parent, const PropertyRow& row) {
    auto* box = new QComboBox(parent);
    box->setEditable(false);
    for (const std::string& choice : row.choices)
        box->addItem(QString::fromStdString(choice));
    return box;
}

void loadList(QWidget* editor, const PropertyRow& row) {
    auto* box = static_cast<QComboBox*>(editor);
    // findText gives -1 for a value that is not among the choices. The box then shows nothing
    // chosen and readList returns no value, so closing it untouched leaves the row's value alone.
    box->setCurrentIndex(box->findText(PropertyGridModel::valueText(row.value),
                                       Qt::MatchExactly | Qt::MatchCaseSensitive));
}

std::optional<Value> readList(const QWidget* editor) {
    const auto* box = static_cast<const QComboBox*>(editor);
    if (box->currentIndex() < 0)
        return std::nullopt;
    return Value(box->currentText().toStdString());
}

QWidget* makeWhole(QWidget* parent, const PropertyRow&) {
    return numberEditor(parent, PlainNumberValidator::Whole);
}

std::optional<Value> readWhole(const QWidget* editor) {
    return PlainNumberValidator::parse(PlainNumberValidator::Whole,
                                       static_cast<const QLineEdit*>(editor)->text());
}

QWidget* makeReal(QWidget* parent, const PropertyRow&) {
    return numberEditor(parent, PlainNumberValidator::Real);
}

std::optional<Value> readReal(const QWidget* editor) {
    return PlainNumberValidator::parse(PlainNumberValidator::Real,
                                       static_cast<const QLineEdit*>(editor)->text());
}

// One way of editing: make builds the widget, load puts the row's value in, and read takes the
// entry out, or nothing when it is unfinished. load and read cast the widget without checking, so
// the functions put together in one entry must suit the type that make creates.
struct EditorKind {
    int16_t rowType;
    QWidget* (*make)(QWidget* parent, const PropertyRow& row);
    void (*load)(QWidget* editor, const PropertyRow& row);
    std::optional<Value> (*read)(const QWidget* editor);
};

// The editor of each row type. Dialog rows have none: they are activated.
// A type not listed (no sheet uses one) is edited as text.
const EditorKind kEditors[] = {
    {RowText, makeText, loadLine, readText}, {RowYesNo, makeYesNo, loadYesNo, readYesNo},
    {RowList, makeList, loadList, readList}, {RowWhole, makeWhole, loadLine, readWhole},
    {RowReal, makeReal, loadLine, readReal},
};

int editorKindOf(int16_t rowType) {
    for (size_t i = 0; i < std::size(kEditors); ++i) {
        if (kEditors[i].rowType == rowType)
            return static_cast<int>(i);
    }
    // Position 0 is the text editor, so the text entry must stay first in kEditors.
    return 0;
}

// Null for a widget that carries no kind mark or one outside the table, which is how the other
// functions tell that createEditor did not make it.
const EditorKind* kindOf(const QWidget* editor) {
    if (!editor)
        return nullptr;
    bool ok = false;
    const int kind = editor->property(kKindProperty).toInt(&ok);
    if (!ok || kind < 0 || kind >= static_cast<int>(std::size(kEditors)))
        return nullptr;
    return &kEditors[kind];
}

} // namespace

PropertyGridDelegate::PropertyGridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* PropertyGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
    const PropertyRow* row = rowOf(index);
    if (!row || index.column() != PropertyGridModel::ValueColumn ||
        !PropertyGridModel::isEditable(*row))
        return nullptr;
    const int kind = editorKindOf(row->type);
    QWidget* editor = kEditors[kind].make(parent, *row);
    // Rows are counted from 1 here, as in the grid's own rows, so that editorRow can return 0 for
    // no row: index row 4 is stored as 5.
    editor->setProperty(kRowProperty, index.row() + 1);
    editor->setProperty(kKindProperty, kind);
    editor->setAutoFillBackground(true);
    return editor;
}

void PropertyGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const PropertyRow* row = rowOf(index);
    const EditorKind* kind = kindOf(editor);
    if (row && kind)
        kind->load(editor, *row);
}

void PropertyGridDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {
    // The grid hands committed values to its rows itself.
}

void PropertyGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex&) const {
    // Leave the cell's lines showing.
    editor->setGeometry(option.rect.adjusted(0, 0, -1, -1));
}

// The row as it was numbered when the editor was created; a rebuild of the rows does not renumber
// it, so the grid checks it against the row count before use.
int16_t PropertyGridDelegate::editorRow(const QWidget* editor) {
    if (!kindOf(editor))
        return 0;
    return static_cast<int16_t>(editor->property(kRowProperty).toInt());
}

std::optional<Value> PropertyGridDelegate::editorValue(const QWidget* editor) {
    const EditorKind* kind = kindOf(editor);
    if (!kind)
        return std::nullopt;
    return kind->read(editor);
}

// The button sits at the right end of the cell, one and a half times as wide as the cell is high,
// at least 24 pixels but no wider than the cell. A cell 100 by 20 at the origin gives min(100,
// max(30, 24)) = 30, so the button covers x 70 to 98 and y 1 to 18, leaving the cell's last column
// and bottom line free. The grid tests clicks against this same rectangle.
QRect PropertyGridDelegate::buttonRect(const QRect& cell) {
    const int width = std::min(cell.width(), std::max(cell.height() * 3 / 2, 24));
    return QRect(cell.right() - width + 1, cell.top() + 1, width - 1, cell.height() - 2);
}

// The base class's paint calls this as well, so greying the text here reaches plain cells and
// dialog rows alike. Names keep their normal colour.
void PropertyGridDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const PropertyRow* row = rowOf(index);
    if (row && row->disabled && !row->category && index.column() == PropertyGridModel::ValueColumn)
        option->palette.setColor(QPalette::Text,
                                 option->palette.color(QPalette::Disabled, QPalette::Text));
}

void PropertyGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const PropertyRow* row = rowOf(index);
    const QColor lines = lineColour(option.palette);
    painter->save();
    if (row && row->category) {
        // A header spans both columns: shaded, bold, no column line.
        painter->fillRect(option.rect, headerShade(option.palette));
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(option.palette.color(QPalette::WindowText));
        const QRect text = option.rect.adjusted(4, 0, -4, 0);
        // The caption is measured with the bold font it is drawn in; the plain font's widths could
        // let a long one be cut off without its ellipsis.
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(bold).elidedText(QString::fromStdString(row->caption),
                                                        Qt::ElideRight, text.width()));
    } else if (row && row->type == RowDialog && index.column() == PropertyGridModel::ValueColumn) {
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // The background spans the cell; the text ends before the button
        // (with an ellipsis where it is cut) rather than running under it.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, widget);
        const QRect buttonPlace = buttonRect(option.rect);
        QStyleOptionViewItem text = option;
        // setRight names the last pixel inside: with the button starting at 70 the text ends at
        // 67, which leaves 68 and 69 as the gap.
        text.rect.setRight(buttonPlace.left() - kButtonGap - 1);
        QStyledItemDelegate::paint(painter, text, index);
        QStyleOptionButton button;
        button.rect = buttonPlace;
        button.text = QStringLiteral("...");
        button.palette = option.palette;
        button.state = QStyle::State_Raised;
        // The same test decides in the grid whether a click on the button counts, so a button
        // drawn disabled does not react.
        if (PropertyGridModel::isActivatable(*row))
            button.state |= QStyle::State_Enabled;
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    } else {
        QStyledItemDelegate::paint(painter, option, index);
        painter->setPen(lines);
        if (index.column() == PropertyGridModel::NameColumn)
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    }
    // The bottom line comes last, since the backgrounds above fill the whole cell and would paint
    // over it.
    painter->setPen(lines);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

QSize PropertyGridDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Rows are at least ten pixels higher than the font: a font height of 16 gives 26 or more,
    // even where the base class suggests less.
    size.setHeight(std::max(size.height(), option.fontMetrics.height() + 10));
    return size;
}

} // namespace corvanta
