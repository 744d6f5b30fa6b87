/*
 * Turns stored cell values into the strings, numbers and dates the program reads, and turns
 * written values into the field's kind. The free functions do the converting: variantToString and
 * variantToFloat read values, coerceValue shapes an incoming value to a ValueKind, and sameValue
 * decides equality across types. Field methods read the current record of their data set. They
 * point straight into the unpacked row storage when they can, and otherwise go through the data
 * set's cell. setValue needs edit or insert state and writes only when the coerced value differs
 * from the stored one.
 */
#include "platform/data/DataSet.h"

#include <cmath>
#include <utility>

// The values of a data set's fields: conversions shared by fields, models and
// controls, and the typed access of a field of the current record.

namespace zelt::data {

// ------------------------------------------------------------ conversions

QString variantToString(const QVariant& v) {
    // A null of any type reads as an empty string, not as its type's zero.
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
        // Fifteen significant digits with no group separators: 0.1 + 0.2 shows as 0.3, and 1e20
        // shows in exponent form.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A date-time at midnight shows as a bare date, so a date held as a date-time reads like a
        // date.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default:
        return v.toString();
    }
}

double variantToFloat(const QVariant& v) {
    // An amount is held as a double: read in place. A variant made of the
    // type without a value holds its zero, as null reads here.
    if (v.metaType() == QMetaType::fromType<double>())
        return *static_cast<const double*>(v.constData());
    if (v.isNull())
        return 0.0;
    // Text is trimmed: blank text reads as zero, and text that is not a number throws rather than
    // reading as zero.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0.0;
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
        return d;
    }
    return v.toDouble();
}

QVariant coerceValue(const QVariant& v, ValueKind kind) {
    // A null of any type leaves as an invalid QVariant, so null carries no type into the row; Raw
    // keeps the value as given.
    if (v.isNull() || kind == ValueKind::Raw)
        return v.isNull() ? QVariant() : v;
    const bool text = v.typeId() == QMetaType::QString;
    switch (kind) {
    case ValueKind::Int:
        // Blank text becomes null; other text must parse whole as a 64-bit integer, or the call
        // throws.
        if (text) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return {};
            bool ok = false;
            const qlonglong n = s.toLongLong(&ok);
            if (!ok)
                throw DatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(s));
            return Dialect::fromDb(n, ValueKind::Int);
        }
        // A double is rounded half away from zero by llround: 2.5 gives 3 and -2.5 gives -3.
        if (v.typeId() == QMetaType::Double)
            return Dialect::fromDb(qlonglong(std::llround(v.toDouble())), ValueKind::Int);
        return Dialect::fromDb(v, ValueKind::Int);
    case ValueKind::Float:
        if (text && v.toString().trimmed().isEmpty())
            return {};
        // Non-blank text that is not a number throws inside variantToFloat.
        return variantToFloat(v);
    case ValueKind::Date:
    case ValueKind::DateTime:
        if (text) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return {};
            // The engine's text forms are tried first; only when they give no valid value is the
            // local dd/MM/yyyy form tried, and a date-time then takes midnight.
            QVariant d = Dialect::fromDb(s, kind);
            if (!d.isValid() ||
                (kind == ValueKind::Date ? !d.toDate().isValid() : !d.toDateTime().isValid())) {
                const QDate local = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
                if (!local.isValid())
                    throw DatabaseError(QStringLiteral("'%1' is not a valid date").arg(s));
                d = kind == ValueKind::Date ? QVariant(local) : QVariant(QDateTime(local, QTime(0, 0)));
            }
            return d;
        }
        return Dialect::fromDb(v, kind);
    default:
        return Dialect::fromDb(v, kind);
    }
}

bool sameValue(const QVariant& a, const QVariant& b) {
    // Null equals only null, whatever the types.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    if (a.typeId() == b.typeId())
        return a == b;
    // Numbers of different types compare by value, so int 3 equals double 3.0. A string never
    // counts as a number here; it falls to the text comparison below, where "3" equals int 3.
    const bool numA = a.canConvert<double>() && a.typeId() != QMetaType::QString;
    const bool numB = b.canConvert<double>() && b.typeId() != QMetaType::QString;
    if (numA && numB)
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

// ------------------------------------------------------------------ Field

const QString& Field::name() const {
    return ds_->fields_[index_].name;
}
ValueKind Field::kind() const {
    return ds_->fields_[index_].kind;
}

QVariant Field::value() const {
    ds_->requireActive();
    if (ds_->current_ < 0)
        return {};
    return ds_->cell(ds_->current_, index_);
}

QVariant Field::oldValue() const {
    if (ds_->current_ < 0)
        return {};
    return ds_->oldCell(ds_->current_, index_);
}

const QVariant* Field::heldCell() const {
    ds_->requireActive();
    // Packed rows hold no QVariant to point at, so callers fall back to value(). The const access
    // keeps a shared row vector from being copied just to be read.
    if (ds_->packed_ || ds_->current_ < 0)
        return nullptr;
    return &std::as_const(ds_->rows_)[ds_->current_].values[index_];
}

bool Field::isNull() const {
    if (const QVariant* cell = heldCell())
        return cell->isNull();
    return value().isNull();
}
QString Field::asString() const {
    if (const QVariant* cell = heldCell())
        return variantToString(*cell);
    return variantToString(value());
}

int Field::asInteger() const {
    // The value is read as 64-bit first, so a value beyond the int range throws instead of
    // wrapping.
    const qint64 n = asLargeInt();
    if (n < INT_MIN || n > INT_MAX)
        throw DatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(n));
    return int(n);
}

qint64 Field::asLargeInt() const {
    if (const QVariant* cell = heldCell())
        return largeIntOf(*cell);
    return largeIntOf(value());
}

qint64 Field::largeIntOf(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<int>()) // as variantToFloat reads a double
        return *static_cast<const int*>(v.constData());
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Double:
        // Rounded half away from zero, as coerceValue rounds on writing.
        return qint64(std::llround(v.toDouble()));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return v.toLongLong(); // the kinds an integer column reads as: no text in between
    default:
        break;
    }
    // Anything else goes through its text: "42" reads 42, a blank string reads 0, and other text
    // throws.
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (!ok) {
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
            return 0;
        throw DatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    }
    return n;
}

double Field::asFloat() const {
    if (const QVariant* cell = heldCell())
        return variantToFloat(*cell);
    return variantToFloat(value());
}

QDate Field::asDate() const {
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    // Text is tried as an ISO date on its first ten characters, so date-time text keeps only its
    // date; then the whole text is tried as dd/MM/yyyy.
    QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw DatabaseError(QStringLiteral("'%1' is not a valid date").arg(s));
    return d;
}

QDateTime Field::asDateTime() const {
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    // Text and other values go through the engine's own date-time parsing.
    const QVariant dt = Dialect::fromDb(v, ValueKind::DateTime);
    if (!dt.toDateTime().isValid())
        throw DatabaseError(QStringLiteral("'%1' is not a valid date and time").arg(v.toString()));
    return dt.toDateTime();
}

void Field::setValue(const QVariant& value) const {
    ds_->requireActive();
    if (ds_->state_ != DataSetState::Edit && ds_->state_ != DataSetState::Insert)
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    // Coercion throws for text that does not fit the field's kind, before the row is touched.
    const QVariant v = coerceValue(value, ds_->fields_[index_].kind);
    // Compared before the row is taken for writing: rows kept elsewhere (an
    // order's lines as read) are copied only when a value really changes.
    if (sameAs(std::as_const(ds_->rows_)[ds_->current_].values[index_], v))
        return;
    ds_->rows_[ds_->current_].values[index_] = v;
    ds_->fieldChanged(index_);
}

bool Field::sameAs(const QVariant& cell, const QVariant& coerced) {
    // Equal by sameValue and alike in being null or not.
    return sameValue(cell, coerced) && cell.isNull() == coerced.isNull();
}

bool Field::holds(const QVariant& value) const {
    ds_->requireActive();
    if (ds_->current_ < 0)
        return false;
    // The shortcut skips coercion only when the value and the held cell share a type, double for a
    // Float field or int for an Int field. Everything else goes through coerceValue below, which
    // may throw.
    if (!ds_->packed_) {
        // An amount compared with an amount, or a whole number with a whole
        // number, as a pass over many lines does.
        const QVariant& cell = std::as_const(ds_->rows_)[ds_->current_].values[index_];
        const int type = value.typeId();
        if (type == cell.typeId() && ((type == QMetaType::Double && kind() == ValueKind::Float) ||
                                      (type == QMetaType::Int && kind() == ValueKind::Int)))
            return type == QMetaType::Double ? cell.toDouble() == value.toDouble()
                                             : cell.toInt() == value.toInt();
    }
    return sameAs(ds_->cell(ds_->current_, index_), coerceValue(value, ds_->fields_[index_].kind));
}

} // namespace zelt::data
