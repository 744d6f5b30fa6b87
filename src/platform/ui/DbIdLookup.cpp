/*
 * Edits an id field by its code. The user types a code, and resolve() finds the matching row and
 * writes its id; it looks up, in order, the resolver functions, the row test over a list data set,
 * or an SQL query built from the lookup table and fields. When a field value is shown, the row is
 * found by id instead, and the code goes into the edit and the description into a label. The last
 * row found is kept in known_ so that a repeated id is not looked up again. refused_ marks an
 * unknown typed code and keeps commit() failing until the user types again or the field is shown
 * anew.
 */
#include "platform/ui/DbIdLookup.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/EventGuard.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace zelt::ui {

DbIdLookup::DbIdLookup(QWidget* parent)
    : DbEdit(parent) {
    // Codes are capitalised as they are typed, and any user typing clears an earlier refusal.
    setUpperCase(true);
    description_ = emptyDescription_;
    connect(this, &QLineEdit::textEdited, this, [this] { refused_ = false; });
}

DbIdLookup::DbIdLookup(data::DataSet* ds, const QString& fieldName, QWidget* parent)
    : DbIdLookup(parent) {
    bind(ds, fieldName);
}

DbIdLookup::~DbIdLookup() {
    // Deletes the label only if this edit created it and it was never given a parent.
    if (ownsLabel_ && label_ && !label_->parent())
        delete label_.data();
}

// ------------------------------------------------------------- the source

void DbIdLookup::setLookupDatabase(data::Database* db) {
    db_ = db;
    // Each change of source forgets the cached row; the field is shown again only when no typed
    // text is pending, so a pending text is not overwritten.
    forgetKnown();
    if (!hasPendingEdit())
        showValue();
}

void DbIdLookup::setLookupTable(const QString& table) {
    table_ = table;
    forgetKnown();
    if (!hasPendingEdit())
        showValue();
}

void DbIdLookup::setLookupFields(const QString& idField, const QString& codeField,
                                 const QString& descriptionField) {
    idField_ = idField;
    codeField_ = codeField;
    descriptionField_ = descriptionField;
    forgetKnown();
    if (!hasPendingEdit())
        showValue();
}

void DbIdLookup::setDescriptionField(const QString& field) {
    // Keeps the id and code fields and replaces only the description field.
    setLookupFields(idField_, codeField_, field);
}

void DbIdLookup::setLookupSql(const QString& selectFrom) {
    selectFrom_ = selectFrom.trimmed();
    forgetKnown();
    if (!hasPendingEdit())
        showValue();
}

void DbIdLookup::setFilter(const QString& condition, const data::ParamList& params) {
    // Only typed codes meet the filter; what is shown stays.
    filter_ = condition;
    filterParams_ = params;
}

void DbIdLookup::setLookupList(data::DataSet* list, RowTest accept) {
    list_ = list;
    accept_ = std::move(accept);
    forgetKnown();
    if (!hasPendingEdit())
        showValue();
}

void DbIdLookup::setResolvers(CodeResolver byCode, IdResolver byId) {
    byCode_ = std::move(byCode);
    byId_ = std::move(byId);
    forgetKnown();
    if (!hasPendingEdit())
        showValue();
}

QString DbIdLookup::selectText() const {
    // The full select text wins over the table. For example, table "Tax" with fields Id, Code and
    // Name gives "SELECT Id, Code, Name FROM Tax".
    if (!selectFrom_.isEmpty())
        return selectFrom_;
    if (table_.isEmpty())
        return {};
    return QStringLiteral("SELECT %1, %2, %3 FROM %4").arg(idField_, codeField_, descriptionField_, table_);
}

std::optional<LookupRow> DbIdLookup::queryOne(const QString& column, const QString& name,
                                              const QVariant& value, bool withFilter) {
    const QString select = selectText();
    if (!db_ || select.isEmpty())
        return std::nullopt;
    // A WHERE clause is appended to the select text, for example "WHERE (Code = :LookupCode)".
    QString sql = select + QStringLiteral("\nWHERE (%1 = :%2)").arg(column, name);
    if (withFilter && !filter_.trimmed().isEmpty())
        sql += QStringLiteral("\nAND (%1)").arg(filter_);
    data::Query q(db_, QStringLiteral("QLookup"));
    q.setSql(sql);
    q.setParam(name, value);
    // Only the filter parameters that the built query actually uses are set.
    for (int i = 0; i < filterParams_.count(); ++i)
        if (q.params().contains(filterParams_.at(i).name))
            q.setParam(filterParams_.at(i).name, filterParams_.at(i).value);
    q.open();
    // Takes the first row and reads columns 0, 1 and 2 as id, code and description; a row with
    // fewer than three columns counts as not found.
    if (q.isEmpty() || q.fieldCount() < 3)
        return std::nullopt;
    return LookupRow{q.field(0).value(), q.field(1).asString(), q.field(2).asString()};
}

std::optional<LookupRow> DbIdLookup::findCode(const QString& code) {
    // The code resolver is used first, then the list data set, then the database query.
    if (byCode_)
        return byCode_(code);
    if (list_) {
        if (!list_->isActive())
            return std::nullopt;
        const int id = list_->fieldIndex(idField_);
        const int c = list_->fieldIndex(codeField_);
        const int d = list_->fieldIndex(descriptionField_);
        if (id < 0 || c < 0)
            return std::nullopt;
        for (int r = 0; r < list_->recordCount(); ++r) {
            const QVariant v = list_->cell(r, c);
            // Compares the list's code trimmed and without regard to case; a row that fails the
            // accept test is skipped.
            if (v.isNull() || v.toString().trimmed().compare(code, Qt::CaseInsensitive) != 0)
                continue;
            if (accept_ && !accept_(*list_, r))
                continue;
            return LookupRow{list_->cell(r, id), data::variantToString(v),
                             d < 0 ? QString() : data::variantToString(list_->cell(r, d))};
        }
        return std::nullopt;
    }
    return queryOne(codeField_, QStringLiteral("LookupCode"), code, true);
}

std::optional<LookupRow> DbIdLookup::findId(const QVariant& id) {
    if (id.isNull())
        return std::nullopt;
    // Once any resolver is set, ids are found only through byId_; with only byCode_ set, no id
    // finds a row.
    if (byCode_ || byId_)
        return byId_ ? byId_(id) : std::nullopt;
    if (list_) {
        if (!list_->isActive())
            return std::nullopt;
        const int i = list_->fieldIndex(idField_);
        const int c = list_->fieldIndex(codeField_);
        const int d = list_->fieldIndex(descriptionField_);
        if (i < 0 || c < 0)
            return std::nullopt;
        for (int r = 0; r < list_->recordCount(); ++r)
            if (data::sameValue(list_->cell(r, i), id))
                return LookupRow{list_->cell(r, i), data::variantToString(list_->cell(r, c)),
                                 d < 0 ? QString() : data::variantToString(list_->cell(r, d))};
        return std::nullopt;
    }
    // The filter is not applied here, so a value that is already stored is still shown.
    return queryOne(idField_, QStringLiteral("LookupId"), id, false);
}

// ------------------------------------------------------------ description

void DbIdLookup::setDescriptionLabel(QLabel* label) {
    if (label_ == label)
        return;
    // A label this edit created and that still has no parent is deleted; a label passed in is
    // never owned.
    if (ownsLabel_ && label_ && !label_->parent())
        delete label_.data();
    label_ = label;
    ownsLabel_ = false;
    if (label_)
        label_->setText(description_);
}

QLabel* DbIdLookup::descriptionLabel() {
    if (!label_) {
        // Created lazily, without a parent, and owned by this edit.
        label_ = new QLabel(description_);
        label_->setObjectName(objectName() + QStringLiteral("Description"));
        ownsLabel_ = true;
    }
    return label_;
}

void DbIdLookup::setEmptyDescription(const QString& text) {
    emptyDescription_ = text;
    if (!hasPendingEdit())
        showValue();
}

void DbIdLookup::showRow(const std::optional<LookupRow>& row) {
    showText(row ? row->code : QString());
    description_ = row ? row->description : emptyDescription_;
    if (label_)
        label_->setText(description_);
}

void DbIdLookup::showValue() {
    // The field shown again (another record, a cancel, Escape): nothing is
    // refused any more.
    refused_ = false;
    const QVariant id = link().value();
    if (id.isNull()) {
        showRow(std::nullopt);
        return;
    }
    // The lookup runs only for a different id. The row's id is replaced by the field's own value
    // so that the next comparison sees the same value.
    if (!known_ || !data::sameValue(known_->id, id)) {
        known_ = findId(id);
        if (known_)
            known_->id = id;
    }
    showRow(known_);
}

// ----------------------------------------------------------------- lookup

void DbIdLookup::enterCode(const QString& code) {
    refused_ = false;
    enterText(code);
}

bool DbIdLookup::resolve() {
    // Once refused, the same text is not looked up again until the user types or the field is
    // shown again.
    if (refused_)
        return false;
    if (!link().pending())
        return true;
    const QString typed = text().trimmed();
    if (typed.isEmpty()) {
        // An empty text stores null when null is allowed. Otherwise the field's value is shown
        // again and the refusal is reported with an empty code.
        if (allowNull_) {
            link().write(QVariant());
            emit codeAccepted(QVariant());
            return true;
        }
        link().showCurrent();
        emit codeRefused(QString());
        return false;
    }
    const std::optional<LookupRow> row = findCode(typed);
    if (row) {
        known_ = row;
        link().write(row->id);
        emit codeAccepted(row->id);
        return true;
    }
    link().write(QVariant());
    // Still the user's change, answered by the refusal: the record must not
    // be posted as if the code had been taken.
    link().beginUserEdit();
    refused_ = true;
    // The message function is used first; failing that, the message has %1 replaced by the typed
    // code. For example, "No code %1" becomes "No code X9".
    if (refusedText_)
        refuseValue(refusedText_(typed));
    else if (!refusedMessage_.isEmpty())
        refuseValue(refusedMessage_.contains(QStringLiteral("%1")) ? refusedMessage_.arg(typed)
                                                                   : refusedMessage_);
    emit codeRefused(typed);
    return false;
}

bool DbIdLookup::commit() {
    // Only an unknown code makes the commit fail; an empty text without null allowed shows the
    // field again and the commit succeeds.
    resolve();
    return !refused_;
}

void DbIdLookup::requestSearch() {
    emit searchRequested();
}

void DbIdLookup::keyPressEvent(QKeyEvent* event) {
    guardEvent([&] {
        // F5 without modifiers asks for a search instead of reaching the edit.
        if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
            requestSearch();
            event->accept();
            return;
        }
        DbEdit::keyPressEvent(event);
    });
}

void DbIdLookup::focusInEvent(QFocusEvent* event) {
    guardEvent([&] {
        DbEdit::focusInEvent(event);
        if (leavesControl(event->reason()))
            emit entered();
    });
}

void DbIdLookup::focusOutEvent(QFocusEvent* event) {
    guardEvent([&] {
        // DbEdit's handler calls commit(), which here runs resolve(); exited is emitted
        // afterwards, and only for the reasons leavesControl accepts.
        DbEdit::focusOutEvent(event);
        if (leavesControl(event->reason()))
            emit exited();
    });
}

} // namespace zelt::ui
