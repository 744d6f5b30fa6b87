/*
 * Number and date line edits bound to one data-set field through link(), turning the field's value
 * into text and typed text back into a value of the field's kind. DbNumberEdit limits typing with
 * a regular-expression validator built from the decimal places and the sign rule. It shows the
 * value with the edit mask while focused and with the display mask otherwise, so focus changes
 * redraw the text. DbDateEdit accepts digits, slashes and spaces, and writes a chosen date
 * straight into the field from a calendar popup opened by its action, F4 or Alt+Down.
 */
#include "platform/ui/DbNumberEdit.h"

#include "platform/format/Convert.h"
#include "platform/format/FloatFormat.h"
#include "platform/ui/EventGuard.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpressionValidator>

namespace zelt::ui {

// ------------------------------------------------------------ DbNumberEdit

DbNumberEdit::DbNumberEdit(QWidget* parent)
    : DbEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Built before any field is bound, when the field kind is still unknown; updateAccess builds
    // it again, so an Int field's kind is taken into account once bound.
    updateValidator();
}

DbNumberEdit::DbNumberEdit(data::DataSet* ds, const QString& fieldName, QWidget* parent)
    : DbNumberEdit(parent) {
    bind(ds, fieldName);
}

void DbNumberEdit::setDisplayFormat(const QString& mask) {
    displayFormat_ = mask;
    // A pending edit keeps the user's text; the new mask appears at the next showValue.
    if (!hasPendingEdit())
        showValue();
}

void DbNumberEdit::setEditFormat(const QString& mask) {
    editFormat_ = mask;
    if (!hasPendingEdit())
        showValue();
}

void DbNumberEdit::setDecimals(int n) {
    // Anything below -1 becomes -1, which means no fixed number of places.
    decimals_ = qMax(-1, n);
    updateValidator();
}

void DbNumberEdit::setAllowNegative(bool on) {
    allowNegative_ = on;
    updateValidator();
}

void DbNumberEdit::updateValidator() {
    // Example: 2 places with negatives allowed gives ^-?\d*(\.\d{0,2})?$; -1 on an Int field
    // becomes 0, giving ^-?\d*$ with no decimal point; -1 on another kind allows any number of
    // decimals.
    int places = decimals_;
    if (places < 0 && link().fieldDef().kind == data::ValueKind::Int)
        places = 0;
    QString pattern = allowNegative_ ? QStringLiteral("^-?\\d*") : QStringLiteral("^\\d*");
    if (places != 0)
        pattern += places < 0 ? QStringLiteral("(\\.\\d*)?") : QStringLiteral("(\\.\\d{0,%1})?").arg(places);
    pattern += QLatin1Char('$');
    // An unchanged pattern keeps the current validator, since updateAccess calls this often.
    if (pattern == validatorPattern_)
        return;
    validatorPattern_ = pattern;
    // The new validator is set before the old one is deleted, so the edit never points at a
    // deleted validator.
    auto* old = validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
    delete old;
}

void DbNumberEdit::updateAccess() {
    DbEdit::updateAccess();
    updateValidator();
}

double DbNumberEdit::number() const {
    return data::variantToFloat(link().value());
}

QString DbNumberEdit::textFromValue(const QVariant& value) const {
    if (value.isNull())
        return {};
    const double d = data::variantToFloat(value);
    // An empty mask falls back to the plain number text from floatToStr.
    const QString& mask = hasFocus() ? editFormat_ : displayFormat_;
    return mask.isEmpty() ? format::floatToStr(d) : format::formatFloat(mask, d);
}

QVariant DbNumberEdit::valueFromText(const QString& text) const {
    if (text.trimmed().isEmpty())
        return {};
    const double d = format::strToFloat(text);
    // The parsed double is coerced to the field's kind, so an Int field stores an integer.
    return data::coerceValue(d, link().fieldDef().kind);
}

void DbNumberEdit::focusInEvent(QFocusEvent* event) {
    // The value is shown in the edit mask before the base handler runs, so the text selected on
    // entry is the plain number.
    guardEvent([&] {
        // The plain number before the edit selects its text on entry.
        if (!hasPendingEdit())
            showValue();
        DbEdit::focusInEvent(event);
    });
}

void DbNumberEdit::focusOutEvent(QFocusEvent* event) {
    guardEvent([&] {
        DbEdit::focusOutEvent(event);
        // Once the base handler has run and nothing is pending, the value is redrawn with the
        // display mask.
        if (!hasPendingEdit())
            showValue();
    });
}

// -------------------------------------------------------------- DbDateEdit

namespace {

QIcon calendarIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(80, 80, 80));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(200, 60, 60));
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3)
            p.fillRect(x, y, 2, 1, QColor(80, 80, 80));
    return QIcon(pm);
}

} // namespace

DbDateEdit::DbDateEdit(QWidget* parent)
    : DbEdit(parent) {
    // The validator checks only the characters and the length; whether the text is a real date is
    // decided by strToDate.
    setMaxLength(10);
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9/ ]{0,10}$")), this));
    calendarAction_ = addAction(calendarIcon(), QLineEdit::TrailingPosition);
    calendarAction_->setToolTip(QString::fromUtf8("ปฏิทิน"));
    connect(calendarAction_, &QAction::triggered, this, guarded([this] { showCalendar(); }));
}

DbDateEdit::DbDateEdit(data::DataSet* ds, const QString& fieldName, QWidget* parent)
    : DbDateEdit(parent) {
    bind(ds, fieldName);
}

QString DbDateEdit::textFromValue(const QVariant& value) const {
    if (value.isNull())
        return {};
    return format::dateToStr(value.toDate());
}

QVariant DbDateEdit::valueFromText(const QString& text) const {
    if (text.trimmed().isEmpty())
        return {};
    const QDate d = format::strToDate(text);
    // A DateTime field gets the date at midnight.
    if (link().fieldDef().kind == data::ValueKind::DateTime)
        return QDateTime(d, QTime(0, 0));
    return d;
}

QDate DbDateEdit::date() const {
    const QVariant v = link().value();
    return v.isNull() ? QDate() : v.toDate();
}

void DbDateEdit::setDate(const QDate& date) {
    // A read-only or unbound edit ignores the call.
    if (!canModify())
        return;
    const QVariant v = !date.isValid() ? QVariant()
                       : link().fieldDef().kind == data::ValueKind::DateTime
                           ? QVariant(QDateTime(date, QTime(0, 0)))
                           : QVariant(date);
    link().write(v);
}

void DbDateEdit::showCalendar() {
    if (!canModify())
        return;
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setObjectName(QStringLiteral("Calendar"));
    QDate shown = date();
    // Typed text that is still pending opens the calendar on that date when it converts.
    if (hasPendingEdit()) {
        try {
            shown = format::strToDate(text());
        } catch (const format::ConversionError&) {
            // The calendar opens on the field's date instead.
        }
    }
    // With neither a typed nor a stored date, the calendar opens on today.
    calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    // A double click (activated) and a single click both close the popup, write the date and give
    // the focus back to the edit.
    connect(calendar, &QCalendarWidget::activated, this, guarded([this, calendar](const QDate& d) {
                calendar->close();
                setDate(d);
                setFocus(Qt::OtherFocusReason);
            }));
    connect(calendar, &QCalendarWidget::clicked, this, guarded([this, calendar](const QDate& d) {
                calendar->close();
                setDate(d);
                setFocus(Qt::OtherFocusReason);
            }));
    calendar->move(mapToGlobal(rect().bottomLeft()));
    calendar->show();
}

void DbDateEdit::keyPressEvent(QKeyEvent* event) {
    guardEvent([&] {
        // F4 or Alt+Down opens the calendar and consumes the key, so the base edit never sees it.
        if (event->key() == Qt::Key_F4 ||
            (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
            showCalendar();
            event->accept();
            return;
        }
        DbEdit::keyPressEvent(event);
    });
}

} // namespace zelt::ui
