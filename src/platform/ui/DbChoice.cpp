/*
 * Binds choice widgets to a field of a data set through the DbControl base: showValue reads
 * link().value() and sets the tick or the current item, and each user action runs inside
 * guardEvent, checks canModify(), and writes through link().write at once. Because of this,
 * commit() has nothing to write and always succeeds. DbLookupCombo shows another data set through
 * a DataSetModel and uses the combo index directly as that data set's row number, both to show a
 * key and to read back the chosen one. Its showing_ flag is set while the program moves the index,
 * and onActivated ignores calls made while it is set.
 */
#include "platform/ui/DbChoice.h"

#include "platform/data/DataSetModel.h"
#include "platform/ui/EventGuard.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>
#include <QWheelEvent>

namespace zelt::ui {

namespace {

// Both sides are trimmed and compared without regard to case, so " y" matches "Y".
bool sameText(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

// The exact pass comes first so that a case-only difference still picks the exact item: with
// stored {"a","A"} and value "A", the exact pass returns 1, where the loose pass alone would
// return 0.
int indexOfChoice(const QStringList& stored, const QString& value) {
    const int exact = int(stored.indexOf(value));
    if (exact >= 0)
        return exact;
    for (int i = 0; i < stored.size(); ++i)
        if (sameText(stored[i], value))
            return i;
    return -1;
}

// -------------------------------------------------------------- DbCheckBox

DbCheckBox::DbCheckBox(QWidget* parent)
    : QCheckBox(parent)
    , DbControl(static_cast<QWidget&>(*this)) {
    // Sets the focus policy from canModify() straight away, before any field is bound.
    updateAccess();
}

DbCheckBox::DbCheckBox(const QString& caption, data::DataSet* ds, const QString& fieldName, QWidget* parent)
    : DbCheckBox(parent) {
    setText(caption);
    bind(ds, fieldName);
}

void DbCheckBox::setValues(const QString& checked, const QString& unchecked) {
    checked_ = checked;
    unchecked_ = unchecked;
    showValue();
}

// QCheckBox calls this for a click or the space bar; the base toggle is not called. The value
// written is the opposite of the current tick: a ticked box writes unchecked_ and an unticked box
// writes checked_.
void DbCheckBox::nextCheckState() {
    guardEvent([&] {
        // Only the user's click or key comes here; the program sets the field.
        if (!canModify())
            return;
        link().write(isChecked() ? unchecked_ : checked_);
    });
}

void DbCheckBox::showValue() {
    const QVariant v = link().value();
    // Null always unticks. Any other value is compared loosely, so with checked_ "Y" a stored "y "
    // ticks the box.
    setChecked(!v.isNull() && sameText(data::variantToString(v), checked_));
}

// When the field cannot be modified, TabFocus still lets Tab reach the box, but a click no longer
// gives it focus.
void DbCheckBox::updateAccess() {
    // Stays enabled (the form decides that); only clicks are refused.
    setFocusPolicy(canModify() ? Qt::StrongFocus : Qt::TabFocus);
}

// -------------------------------------------------------------- DbComboBox

DbComboBox::DbComboBox(QWidget* parent)
    : QComboBox(parent)
    , DbControl(static_cast<QWidget&>(*this)) {
    // QComboBox emits activated only for a choice the user makes, so the program's setCurrentIndex
    // calls write nothing.
    connect(this, &QComboBox::activated, this, &DbComboBox::onActivated);
    updateAccess();
}

DbComboBox::DbComboBox(data::DataSet* ds, const QString& fieldName, QWidget* parent)
    : DbComboBox(parent) {
    bind(ds, fieldName);
}

void DbComboBox::setItems(const QStringList& texts, const QStringList& values) {
    clear();
    // Values pair with texts by position, and any text past the end of values gets no item data.
    // With texts {A,B,C} and values {x}, the items store x, B and C.
    for (int i = 0; i < texts.size(); ++i) {
        if (i < values.size())
            addItem(texts[i], values[i]);
        else
            addItem(texts[i]);
    }
    // Selects the item matching the field's current value among the new items.
    showValue();
}

void DbComboBox::addChoice(const QString& text, const QString& value) {
    addItem(text, value);
    showValue();
}

QString DbComboBox::storedValue(int index) const {
    if (index < 0 || index >= count())
        return {};
    const QVariant v = itemData(index);
    // An item without data stores its shown text (see setItems).
    return v.isValid() ? v.toString() : itemText(index);
}

int DbComboBox::indexOfValue(const QVariant& value) const {
    // A null field matches no item, so the box shows no selection.
    if (value.isNull())
        return -1;
    QStringList stored;
    for (int i = 0; i < count(); ++i)
        stored << storedValue(i);
    return indexOfChoice(stored, data::variantToString(value));
}

void DbComboBox::showValue() {
    // When no item stores the value, -1 clears the current item.
    setCurrentIndex(indexOfValue(link().value()));
}

void DbComboBox::updateAccess() {
    // Nothing to change in the widget: popup, keys and wheel ask canModify().
}

void DbComboBox::onActivated(int index) {
    guardEvent([&] {
        // When the user may not choose, the field's value is shown again, which takes back the
        // item the user picked.
        if (!canModify()) {
            showValue();
            return;
        }
        // A negative index writes null.
        link().write(index < 0 ? QVariant() : QVariant(storedValue(index)));
        emit choiceWritten(index);
    });
}

void DbComboBox::showPopup() {
    guardEvent([&] {
        if (canModify())
            QComboBox::showPopup();
    });
}

void DbComboBox::keyPressEvent(QKeyEvent* event) {
    guardEvent([&] {
        if (!canModify()) {
            // An ignored key goes on to the parent widget instead of changing the choice.
            event->ignore();
            return;
        }
        QComboBox::keyPressEvent(event);
    });
}

void DbComboBox::wheelEvent(QWheelEvent* event) {
    guardEvent([&] {
        if (!canModify()) {
            // An ignored wheel event goes to the parent, so a read-only box lets the form scroll
            // instead of changing the choice.
            event->ignore();
            return;
        }
        QComboBox::wheelEvent(event);
    });
}

// ----------------------------------------------------------- DbLookupCombo

DbLookupCombo::DbLookupCombo(QWidget* parent)
    : QComboBox(parent)
    , DbControl(static_cast<QWidget&>(*this)) {
    // A flat tree view is used for the popup so that each display field becomes a column. It has
    // no expand decoration and selects whole rows.
    auto* view = new QTreeView;
    view->setRootIsDecorated(false);
    view->setHeaderHidden(true);
    view->setAllColumnsShowFocus(true);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    setView(view);
    setMaxVisibleItems(8);
    connect(this, &QComboBox::activated, this, &DbLookupCombo::onActivated);
    updateAccess();
}

DbLookupCombo::DbLookupCombo(data::DataSet* ds, const QString& fieldName, QWidget* parent)
    : DbLookupCombo(parent) {
    bind(ds, fieldName);
}

void DbLookupCombo::setListSource(data::DataSet* list, const QString& keyField,
                                  const QString& displayFields) {
    list_ = list;
    keyField_ = keyField;
    // For example, "Code;;Rate" gives {Code, Rate}, because empty parts are skipped.
    displayFields_ = displayFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& f : displayFields_)
        f = f.trimmed();

    // The old model is deleted only after the combo has been given its replacement, so the combo
    // never holds a deleted model.
    auto* old = model_;
    model_ = nullptr;
    if (!list) {
        delete old; // the combo box falls back to an empty model of its own
        showValue();
        return;
    }
    model_ = new data::DataSetModel(list, this);
    QVector<data::DataSetModel::Column> columns;
    for (const QString& f : std::as_const(displayFields_))
        columns.push_back({f, f, true});
    model_->setColumns(columns);
    model_->setReadOnly(true);
    // showing_ stays set while the model is swapped, so onActivated ignores any call made during
    // the swap.
    showing_ = true;
    setModel(model_);
    // The closed box shows column 0, which is the first display field.
    setModelColumn(0);
    showing_ = false;
    delete old;

    // The list changes under us (reopened, rows edited): show the bound key again.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { showValue(); });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] { showValue(); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { showValue(); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { showValue(); });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { showValue(); });
    // A data set reads its rows before it becomes open: the rows of the model
    // only count from then on.
    connect(list, &data::DataSet::stateChanged, this, [this] {
        // Resets the popup view so that it reads the rows again once the data set's state has
        // changed.
        view()->reset();
        showValue();
    });
    showValue();
}

int DbLookupCombo::rowOfKey(const QVariant& key) const {
    // Returns -1 for a null key, a missing list or an inactive list. Otherwise it scans the list
    // linearly and returns the first matching row.
    if (key.isNull() || !list_ || !list_->isActive())
        return -1;
    const int k = list_->fieldIndex(keyField_);
    if (k < 0)
        return -1;
    for (int r = 0; r < list_->recordCount(); ++r)
        if (data::sameValue(list_->cell(r, k), key))
            return r;
    return -1;
}

int DbLookupCombo::listRow() const {
    return rowOfKey(link().value());
}

QVariant DbLookupCombo::listValue(const QString& listField) const {
    const int r = listRow();
    if (r < 0)
        return {};
    const int c = list_->fieldIndex(listField);
    return c < 0 ? QVariant() : list_->cell(r, c);
}

void DbLookupCombo::showValue() {
    showing_ = true;
    // The data set row is used directly as the combo index.
    setCurrentIndex(listRow());
    showing_ = false;
}

void DbLookupCombo::updateAccess() {
    // Popup, keys and wheel ask canModify().
}

void DbLookupCombo::onActivated(int index) {
    guardEvent([&] {
        // Calls made while the program itself is moving the index are ignored.
        if (showing_)
            return;
        if (!canModify()) {
            showValue();
            return;
        }
        QVariant key;
        const int k = list_ ? list_->fieldIndex(keyField_) : -1;
        // The index must fall within the list's records and the key field must exist; otherwise
        // the key written is null.
        if (index >= 0 && k >= 0 && index < list_->recordCount())
            key = list_->cell(index, k);
        link().write(key);
        emit keyChosen(key);
    });
}

void DbLookupCombo::showPopup() {
    guardEvent([&] {
        if (!canModify())
            return;
        // The popup view may have been replaced by a view of another type, so it is checked before
        // being sized as a tree.
        auto* tree = qobject_cast<QTreeView*>(view());
        if (tree && model_) {
            int width = 0;
            for (int c = 0; c < model_->columnCount(); ++c) {
                tree->resizeColumnToContents(c);
                width += tree->columnWidth(c);
            }
            // For example, columns 60 and 40 pixels wide in an 80-pixel box give a popup of at
            // least 104 pixels; the popup is never narrower than the box.
            tree->setMinimumWidth(qMax(width + 4, this->width()));
        }
        QComboBox::showPopup();
    });
}

void DbLookupCombo::keyPressEvent(QKeyEvent* event) {
    guardEvent([&] {
        if (!canModify()) {
            event->ignore();
            return;
        }
        // Only when null is allowed: Delete or Backspace writes null and reports it as the chosen
        // key, and any other key goes to the normal combo handling.
        if (allowNull_ && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
            link().write(QVariant());
            emit keyChosen(QVariant());
            event->accept();
            return;
        }
        QComboBox::keyPressEvent(event);
    });
}

void DbLookupCombo::wheelEvent(QWheelEvent* event) {
    guardEvent([&] {
        if (!canModify()) {
            event->ignore();
            return;
        }
        QComboBox::wheelEvent(event);
    });
}

} // namespace zelt::ui
