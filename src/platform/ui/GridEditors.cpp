/*
 * Turns grid cell values into editor text and typed text back into values, by the column's editor
 * kind and the field's kind, and draws, makes, fills and reads the grid's cell editors.
 * GridDelegate chooses each editor from the grid's column definitions: a combo box for a list,
 * otherwise a line edit with a validator and length limit. Writes, keys, focus changes and an
 * editor's creation and destruction are handed to the grid. setEditorData records the list item an
 * editor opened with, and editorValue compares against it later, so the two must run on the same
 * editor in that order.
 */
#include "platform/ui/GridEditors.h"

#include "platform/data/DataSetModel.h"
#include "platform/format/Convert.h"
#include "platform/format/FloatFormat.h"
#include "platform/ui/Actions.h"
#include "platform/ui/CellPaint.h"
#include "platform/ui/DbChoice.h"
#include "platform/ui/EventGuard.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace zelt::ui {

using data::ValueKind;

// Upper-cases the input in place and accepts it, so typed text shows in upper case and nothing is
// ever refused.
QValidator::State UpperCaseValidator::validate(QString& input, int& pos) const {
    Q_UNUSED(pos);
    input = input.toUpper();
    return Acceptable;
}

namespace {

bool isNumberField(ValueKind k) {
    return k == ValueKind::Int || k == ValueKind::Float;
}
bool isDateField(ValueKind k) {
    return k == ValueKind::Date || k == ValueKind::DateTime;
}

// The item a list editor opened with; while it is still the one chosen, the
// user has changed nothing and the stored value stays as it is.
constexpr char kOpenedItem[] = "zeltOpenedItem";

// Any value that is neither a date nor a date-time gives an invalid date, which makes cellEditText
// fall back to the plain string.
QDate dateOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return {};
}

} // namespace

// A null value gives empty text. A number that is not already a string uses the column's edit
// format when there is one, the integer as it is for an Int field, and floatToStr otherwise. A
// date-time is shown as a date only at midnight: 14:30 on a day falls through to variantToString
// with its time.
QString cellEditText(const QVariant& value, EditorKind kind, ValueKind fieldKind, const QString& editFormat) {
    if (value.isNull())
        return {};
    const bool number = kind == EditorKind::Number || (kind == EditorKind::Text && isNumberField(fieldKind));
    if (number && value.typeId() != QMetaType::QString) {
        if (!editFormat.isEmpty())
            return format::formatFloat(editFormat, value.toDouble());
        if (fieldKind == ValueKind::Int)
            return data::variantToString(value);
        return format::floatToStr(value.toDouble());
    }
    if (kind == EditorKind::Date || isDateField(fieldKind)) {
        const QDate d = dateOf(value);
        if (d.isValid() && (fieldKind != ValueKind::DateTime || value.toDateTime().time() == QTime(0, 0)))
            return format::dateToStr(d);
    }
    return data::variantToString(value);
}

// Empty or blank input gives an empty CellValue, with no value and no message.
CellValue cellValueOf(const QString& text, EditorKind kind, ValueKind fieldKind, bool upperCase) {
    const QString trimmed = text.trimmed();
    try {
        if (kind == EditorKind::Number || (kind == EditorKind::Text && isNumberField(fieldKind))) {
            if (trimmed.isEmpty())
                return {};
            // An Int field in a text editor is parsed with its commas kept; only float parsing
            // strips them.
            if (kind == EditorKind::Text && fieldKind == ValueKind::Int)
                return {format::strToInt(trimmed), {}};
            QString plain = trimmed;
            // Thousands separators are dropped: "1,234.5" parses as 1234.5.
            plain.remove(QLatin1Char(','));
            try {
                return {format::strToFloat(plain), {}};
            } catch (const format::ConversionError&) {
                // The untrimmed text is parsed again so that the error raised quotes the text as
                // typed; if that parse succeeds, the first error is raised instead.
                format::strToFloat(text); // the message quotes the text as typed
                throw;
            }
        }
        if (kind == EditorKind::Date || (kind == EditorKind::Text && isDateField(fieldKind))) {
            if (trimmed.isEmpty())
                return {};
            if (kind == EditorKind::Text && fieldKind == ValueKind::DateTime)
                return {format::strToDateTime(text), {}};
            return {format::strToDate(text), {}};
        }
    } catch (const format::ConversionError& e) {
        // A text that fails to convert gives no value and the conversion's message.
        return {{}, e.message()};
    }
    // Other text is kept untrimmed, upper-cased for a code editor or an upper-case column.
    if (text.isEmpty())
        return {};
    return {upperCase || kind == EditorKind::Code ? text.toUpper() : text, {}};
}

// ------------------------------------------------------------ GridDelegate

GridDelegate::GridDelegate(DocGrid* grid)
    : QStyledItemDelegate(grid)
    , grid_(grid) {}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The default painting is used when paintTextCell does not draw the cell, and it gets the
    // option as passed in.
    if (!paintTextCell(painter, cell))
        QStyledItemDelegate::paint(painter, option, index);
}

// Null when the column lies outside the grid's columns or has no editor definition; callers then
// treat the cell as plain text.
const GridEditor* GridDelegate::editorFor(const QModelIndex& index) const {
    const int c = index.column();
    if (c < 0 || c >= grid_->columns().size())
        return nullptr;
    return grid_->editorDef(grid_->columns()[c].editor);
}

// Raw when the model is not a DataSetModel, has no data set, or the column maps to no field.
ValueKind GridDelegate::fieldKind(const QModelIndex& index) const {
    const auto* model = qobject_cast<const data::DataSetModel*>(index.model());
    if (!model || !model->dataSet())
        return ValueKind::Raw;
    const int f = model->fieldOf(index.column());
    return f < 0 ? ValueKind::Raw : model->dataSet()->fieldDef(f).kind;
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    Q_UNUSED(option);
    const GridEditor* def = editorFor(index);
    const EditorKind kind = def ? def->kind : EditorKind::Text;
    const QString field = grid_->fieldAt(index.column());
    QWidget* editor = nullptr;
    // A list editor only comes from a definition, so def is not null here.
    if (kind == EditorKind::List) {
        auto* box = new QComboBox(parent);
        box->addItems(def->items);
        box->setFrame(false);
        editor = box;
    } else {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        int maxLength = def ? def->maxLength : 0;
        const auto* model = qobject_cast<const data::DataSetModel*>(index.model());
        const int f = model ? model->fieldOf(index.column()) : -1;
        // With no length in the definition, a Text field's own size limits the editor.
        if (maxLength <= 0 && f >= 0 && model->dataSet()->fieldDef(f).kind == ValueKind::Text)
            maxLength = model->dataSet()->fieldDef(f).size;
        switch (kind) {
        case EditorKind::Code: {
            line->setValidator(new UpperCaseValidator(line));
            QAction* search =
                line->addAction(actionImage(ActionImage::Search, 16), QLineEdit::TrailingPosition);
            search->setObjectName(QStringLiteral("BtSearch"));
            search->setToolTip(QString::fromUtf8("ค้นหา (F5)"));
            // The search button asks the grid to search on the column's field; the slot is guarded
            // so that an error is reported and not thrown into Qt.
            connect(search, &QAction::triggered, grid_,
                    guarded([grid = grid_, field] { grid->requestSearch(field); }));
            break;
        }
        case EditorKind::Date:
            line->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/ ]*")), line));
            // A date editor takes at most 10 characters, whatever the definition or field says.
            maxLength = 10;
            break;
        case EditorKind::Number:
            // Commas are let through here because cellValueOf strips them before parsing.
            line->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[-+]?[0-9,]*\\.?[0-9]*([eE][-+]?[0-9]*)?")), line));
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        default:
            if (def && def->upperCase)
                line->setValidator(new UpperCaseValidator(line));
            if (f >= 0 && isNumberField(model->dataSet()->fieldDef(f).kind))
                line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        }
        if (maxLength > 0)
            line->setMaxLength(maxLength);
        editor = line;
    }
    editor->setObjectName(def ? def->name : field);
    // The grid tracks the open editor from here until destroyEditor calls forgetEditor.
    grid_->editorCreated(editor, index);
    return editor;
}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // The grid forgets the editor before it is destroyed, so it never keeps a pointer to a deleted
    // widget.
    grid_->forgetEditor(editor);
    QStyledItemDelegate::destroyEditor(editor, index);
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QVariant value = index.data(Qt::EditRole);
    const GridEditor* def = editorFor(index);
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // The stored value is looked up among the list's values, or its shown items when it has
        // none; a null or unlisted value leaves nothing selected (-1).
        int at = -1;
        if (def && !value.isNull())
            at =
                indexOfChoice(def->values.isEmpty() ? def->items : def->values, data::variantToString(value));
        box->setCurrentIndex(at);
        box->setProperty(kOpenedItem, at);
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const QString field = grid_->fieldAt(index.column());
        line->setText(cellEditText(value, def ? def->kind : EditorKind::Text, fieldKind(index),
                                   grid_->editFormat(field)));
    }
}

CellValue GridDelegate::editorValue(QWidget* editor, const QModelIndex& index) const {
    const GridEditor* def = editorFor(index);
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        const int at = box->currentIndex();
        // Not chosen by the user: the value stays, also one the list does not
        // hold or holds in another case.
        const QVariant opened = box->property(kOpenedItem);
        // The item the editor opened with still being chosen means the user changed nothing, so
        // the model's current value is returned as it is.
        if (opened.isValid() && at == opened.toInt())
            return {index.data(Qt::EditRole), {}};
        if (at < 0 || !def)
            return {};
        // A chosen item gives its stored value when the list has values, and its shown text
        // otherwise.
        if (at < def->values.size())
            return {def->values[at], {}};
        return {def->items.value(at), {}};
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return cellValueOf(line->text(), def ? def->kind : EditorKind::Text, fieldKind(index),
                           def && def->upperCase);
    return {};
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    Q_UNUSED(model);
    // The grid writes the editor's value itself, ignoring the model passed in; a failure is
    // reported and not thrown.
    guardEvent([&] { grid_->writeEditor(editor, index); });
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    bool handled = false;
    // A key that failed has been told and is spent.
    if (editor && event->type() == QEvent::KeyPress) {
        // Each key press, key release and focus-out goes to the grid first; when the grid's
        // handler throws, the event is spent.
        if (!guardEvent([&] { handled = grid_->handleKey(static_cast<QKeyEvent*>(event), editor); }))
            return true;
    } else if (editor && event->type() == QEvent::FocusOut) {
        if (!guardEvent([&] { handled = grid_->editorFocusLeaving(editor); }))
            return true;
    } else if (editor && event->type() == QEvent::KeyRelease) {
        if (!guardEvent([&] { handled = grid_->handleKeyUp(static_cast<QKeyEvent*>(event)); }))
            return true;
    } else if (editor && event->type() == QEvent::ContextMenu && editor == grid_->editor_) {
        // A context menu on the grid's current editor opens the column's menu; the event is spent
        // only when that menu was shown.
        if (grid_->popupColumnMenu(grid_->editorIndex_.column(),
                                   static_cast<QContextMenuEvent*>(event)->globalPos()))
            return true;
    }
    // The default delegate's handling runs only for events the grid did not handle.
    return handled || QStyledItemDelegate::eventFilter(object, event);
}

} // namespace zelt::ui
