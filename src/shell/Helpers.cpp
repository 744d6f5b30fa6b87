#include "shell/Helpers.h"

#include "platform/format/Convert.h"
#include "platform/format/Decimal.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace zelt::shell {

namespace {

// Blanks as the trimming of texts counts them: the blank and every control
// character below it.
bool isBlank(QChar c) {
    return c.unicode() <= u' ';
}

QString trimmed(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

// The extra decimals the value is written with before the deciding digit is
// read.
constexpr int kGuardDecimals = 5;

// Rounding an amount that is nowhere near a half of its last decimal kept
// gives the same double whether its decimal text or its binary value is
// rounded: the text way's guard decimals and its cut at the precision's
// digits move it by less than the distance to the half. Below a million, with
// up to 6 decimals and a precision of 15 or more, the cut falls at least three
// decimals after the last one kept (half a thousandth of a unit at most) and
// the binary value's error stays within ten-thousandths of a unit: a value
// more than a thousandth of a unit away from the half is rounded the binary
// way; every other value is rounded on its text. Most amounts take the first
// way, without a text made and read back.
std::optional<double> roundedAwayFromHalf(int precision, int places, double value) {
    static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (precision < 15 || places > 6 || !(std::fabs(value) < 1e6))
        return std::nullopt;
    const double units = std::fabs(value) * kScale[places];
    const double whole = std::floor(units);
    const double fraction = units - whole;
    if (std::fabs(fraction - 0.5) <= 1e-3)
        return std::nullopt;
    const double rounded = fraction > 0.5 ? whole + 1 : whole;
    if (rounded == 0)
        return 0.0;
    // Both exact, so the quotient is the double nearest to the decimal.
    return std::copysign(rounded / kScale[places], value);
}

} // namespace

double RoundHalfUp(int precision, int decimals, double value) {
    if (!std::isfinite(value))
        return value;
    const int places = std::clamp(decimals, 0, 300);
    if (const std::optional<double> quick = roundedAwayFromHalf(precision, places, value))
        return *quick;
    const format::Decimal written =
        format::roundDecimal(format::shortestDecimal(value), precision, places + kGuardDecimals);
    return format::toDouble(format::roundDecimal(written, INT_MAX, places));
}

double ApplyDiscountText(const QString& text, double amount) {
    QString discounts = trimmed(QString(text).replace(u'/', u'%'));
    if (discounts == QStringLiteral("%"))
        discounts = QStringLiteral("0%");
    double left = amount;
    QString number;
    for (const QChar c : std::as_const(discounts)) {
        if (c != u'%') {
            number += c;
            continue;
        }
        const double percent = format::strToFloat(number);
        left = (100 - percent) / 100 * left;
        number.clear();
    }
    if (!number.isEmpty())
        left -= format::strToFloat(number);
    return left;
}

QString RepeatText(const QString& text, int count) {
    if (count <= 0)
        return {};
    return text.repeated(count);
}

QString PadLeftTo(const QString& text, int length, QChar fill) {
    if (length <= 0)
        return {};
    const QString value = trimmed(text);
    if (value.size() >= length)
        return value.left(length);
    return QString(length - value.size(), fill) + value;
}

QString TrimLeading(const QString& text) {
    qsizetype first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    return text.mid(first);
}

QString TrimTrailing(const QString& text) {
    qsizetype last = text.size();
    while (last > 0 && isBlank(text[last - 1]))
        --last;
    return text.left(last);
}

int YearOf(const QDate& date) {
    return date.isValid() ? date.year() : 0;
}

int YearOf(const QDateTime& dateTime) {
    return YearOf(dateTime.date());
}

int MonthOf(const QDate& date) {
    return date.isValid() ? date.month() : 0;
}

int MonthOf(const QDateTime& dateTime) {
    return MonthOf(dateTime.date());
}

} // namespace zelt::shell
