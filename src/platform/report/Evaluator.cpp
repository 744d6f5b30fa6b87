/*
 * Evaluates parsed expression trees against an EvalContext, which supplies fields, variables,
 * totals, page numbers and the current time. evaluateNode recurses over the node kinds; operators
 * and built-ins share the conversions valueToText, valueToNumber and valueToBool, and comparisons
 * follow compareValues' rules for mixing numbers, dates and texts. Failures are ExprErrors with a
 * position; one thrown with position 0 takes the position of the innermost node that catches it,
 * so context callbacks can throw without knowing where they were called.
 */
#include "platform/report/Evaluator.h"

#include "platform/format/Convert.h"
#include "platform/format/FloatFormat.h"
#include "platform/report/ReportError.h"

#include <algorithm>
#include <cmath>

namespace zelt::report {

namespace {

bool isText(const QVariant& v) {
    return v.typeId() == QMetaType::QString;
}
bool isDate(const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}
// A null gives an invalid date-time; any other non-date value is parsed as text, and a parse
// failure becomes an ExprError at pos.
QDateTime toDateTime(const QVariant& v, int pos) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.isNull())
        return {};
    try {
        return format::strToDateTime(v.toString());
    } catch (const format::ConversionError& e) {
        throw ExprError(pos, e.message());
    }
}

// Compares two values: -1, 0, 1. Numbers as numbers, dates as dates, texts
// as texts; a text beside a number is read as a number when it is one.
int compareValues(const QVariant& a, const QVariant& b, int pos) {
    if (a.isNull() && b.isNull())
        return 0;
    if (isDate(a) || isDate(b)) {
        const QDateTime x = toDateTime(a, pos), y = toDateTime(b, pos);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // A pair with a non-text side compares as numbers when its text side, if any, is blank or
    // parses: 5 against "10" gives -1, but 5 against "abc" compares the texts "5" and "abc". A
    // null beside a number counts as 0.
    if (!isText(a) || !isText(b)) {
        const QVariant& text = isText(a) ? a : b;
        bool numeric = !isText(text) || text.toString().trimmed().isEmpty();
        if (!numeric) {
            try {
                format::strToFloat(text.toString());
                numeric = true;
            } catch (const format::ConversionError&) {
            }
        }
        if (numeric) {
            const double x = valueToNumber(a, pos), y = valueToNumber(b, pos);
            return x < y ? -1 : (y < x ? 1 : 0);
        }
    }
    // Texts compare case-sensitively; a null beside a text compares as an empty text.
    const int c = QString::compare(valueToText(a), valueToText(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QVariant binary(const Node& n, const QVariant& a, const QVariant& b) {
    const QString& op = n.op;
    // Operators of at most two characters starting with =, < or > are comparisons and return a
    // bool.
    if (op.size() <= 2 && QStringLiteral("=<>").contains(op[0])) {
        const int c = compareValues(a, b, n.pos);
        if (op == QLatin1String("="))
            return c == 0;
        if (op == QLatin1String("<>"))
            return c != 0;
        if (op == QLatin1String("<"))
            return c < 0;
        if (op == QLatin1String(">"))
            return c > 0;
        if (op == QLatin1String("<="))
            return c <= 0;
        return c >= 0;
    }
    // Plus joins texts as soon as either side is text, so "2" + 3 gives "23", not 5.
    if (op == QLatin1String("+") && (isText(a) || isText(b)))
        return valueToText(a) + valueToText(b);
    const double x = valueToNumber(a, n.pos), y = valueToNumber(b, n.pos);
    if (op == QLatin1String("+"))
        return x + y;
    if (op == QLatin1String("-"))
        return x - y;
    if (op == QLatin1String("*"))
        return x * y;
    // Whatever operator remains is taken as division; a zero divisor raises an error instead of
    // giving an infinity or NaN.
    if (y == 0)
        throw ExprError(n.pos, QStringLiteral("division by zero"));
    return x / y;
}

void requireArgs(const Node& n, int least, int most) {
    const int count = int(n.args.size());
    if (count < least || count > most) {
        const QString wanted =
            least == most ? QString::number(least) : QStringLiteral("%1 to %2").arg(least).arg(most);
        throw ExprError(n.pos,
                        QStringLiteral("%1 takes %2 argument(s), not %3").arg(n.name, wanted).arg(count));
    }
}

// Names usable without parentheses; DATE keeps only the date of now, NOW the full date-time.
std::optional<QVariant> builtinName(const QString& name, EvalContext& ctx) {
    if (name == QLatin1String("PAGE"))
        return ctx.page();
    if (name == QLatin1String("TOTALPAGES"))
        return ctx.totalPages();
    if (name == QLatin1String("LINE"))
        return ctx.line();
    if (name == QLatin1String("DATE"))
        return ctx.now().date();
    if (name == QLatin1String("NOW"))
        return ctx.now();
    return std::nullopt;
}

// A position or a count of characters as a whole number: 0 for NaN and
// below, and no more than any text holds, so that a huge number is still one.
qsizetype wholeCount(double v) {
    // NaN fails v >= 0 and gives 0; 2.7 gives 2, and 1e300 is capped at 1e15 before conversion so
    // it fits qsizetype.
    constexpr double kMost = 1e15;
    return v >= 0 ? qsizetype(std::floor(std::min(v, kMost))) : 0;
}

// The functions whose arguments are all evaluated first.
std::optional<QVariant> builtinCall(const Node& n, const QVariantList& a) {
    // A nullopt tells evaluateNode to try built-in names and user functions next.
    const QString& f = n.name;
    auto text = [&](int i) { return valueToText(a[i]); };
    auto number = [&](int i) { return valueToNumber(a[i], n.args[i]->pos); };
    if (f == QLatin1String("FORMATFLOAT")) {
        requireArgs(n, 2, 2);
        return format::formatFloat(text(0), number(1));
    }
    if (f == QLatin1String("FORMATDATETIME")) {
        requireArgs(n, 2, 2);
        const QDateTime dt = toDateTime(a[1], n.args[1]->pos);
        return dt.isValid() ? formatDateTime(text(0), dt) : QString();
    }
    if (f == QLatin1String("TRIM")) {
        requireArgs(n, 1, 1);
        return text(0).trimmed();
    }
    if (f == QLatin1String("UPPERCASE")) {
        requireArgs(n, 1, 1);
        return text(0).toUpper();
    }
    if (f == QLatin1String("LOWERCASE")) {
        requireArgs(n, 1, 1);
        return text(0).toLower();
    }
    if (f == QLatin1String("LENGTH")) {
        requireArgs(n, 1, 1);
        return double(text(0).size());
    }
    if (f == QLatin1String("COPY")) {
        // Copy(text, first, count): first counts from 1; out of range gives less.
        requireArgs(n, 3, 3);
        const QString s = text(0);
        // Copy("abcdef", 2, 3) gives "bcd"; a first position of 0 or less is taken as 1, and one
        // past the end gives an empty text.
        const qsizetype from = std::max<qsizetype>(1, wholeCount(number(1)));
        const qsizetype count = wholeCount(number(2));
        return from > s.size() ? QString() : s.mid(from - 1, count);
    }
    // These names may also be written as calls with no arguments; the check passes and nullopt
    // lets builtinName supply the value.
    if (f == QLatin1String("DATE") || f == QLatin1String("NOW") || f == QLatin1String("PAGE") ||
        f == QLatin1String("TOTALPAGES") || f == QLatin1String("LINE"))
        requireArgs(n, 0, 0);
    return std::nullopt;
}

} // namespace

// Byte arrays show as empty text; numbers use the mask through formatFloat when one is given, else
// floatToStr.
QString valueToText(const QVariant& v, const QString& numberMask) {
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return format::dateToStr(v.toDate());
    case QMetaType::QDateTime:
        return format::dateTimeToStr(v.toDateTime());
    case QMetaType::QByteArray:
        return {};
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return numberMask.isEmpty() ? format::floatToStr(v.toDouble())
                                    : format::formatFloat(numberMask, v.toDouble());
    default:
        return v.toString();
    }
}

// Blank text and null count as 0; other text must parse as a number, and a date is refused, each
// failure raising at pos.
double valueToNumber(const QVariant& v, int pos) {
    if (v.isNull() || !v.isValid())
        return 0.0;
    if (isText(v)) {
        const QString s = v.toString();
        if (s.trimmed().isEmpty())
            return 0.0;
        try {
            return format::strToFloat(s);
        } catch (const format::ConversionError& e) {
            throw ExprError(pos, e.message());
        }
    }
    if (isDate(v))
        throw ExprError(pos, QStringLiteral("a date is not a number"));
    return v.toDouble();
}

// Text is a condition only when it reads TRUE or FALSE in any case, or is blank; numbers are true
// when non-zero, and dates raise through valueToNumber.
bool valueToBool(const QVariant& v, int pos) {
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isText(v)) {
        const QString s = v.toString().trimmed().toUpper();
        if (s == QLatin1String("TRUE"))
            return true;
        if (s == QLatin1String("FALSE") || s.isEmpty())
            return false;
        throw ExprError(pos, QStringLiteral("'%1' is not a condition").arg(v.toString()));
    }
    return valueToNumber(v, pos) != 0.0;
}

// Unlike valueToBool, only a true bool or the text Y, trimmed and in upper case, counts; numbers
// are always false.
bool valueIsFlag(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return isText(v) && v.toString().trimmed() == QLatin1String("Y");
}

QString formatDateTime(const QString& mask, const QDateTime& value) {
    QString out;
    const QDate d = value.date();
    const QTime t = value.time();
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask[i];
        // Quoted text is copied without its quotes; an unclosed quote runs to the end of the mask.
        if (c == u'\'' || c == u'"') {
            const qsizetype end = mask.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? mask.size() : end;
            out += mask.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // The mask is read in runs of one letter in either case, so "DD" and "dd" are the same
        // code.
        qsizetype run = 1;
        while (i + run < mask.size() && mask[i + run].toLower() == c.toLower())
            ++run;
        // Only the ASCII letters are codes: a letter of another script whose
        // low byte happens to be 'd' is text.
        const char16_t lower = c.toLower().unicode();
        const char k = lower < 128 ? char(lower) : '\0';
        // A run of two or more pads to two digits: "hh:nn" at 9 hours 5 minutes gives "09:05",
        // "h:n" gives "9:5"; one or two y give the last two digits of the year, three or more the
        // full year. Other runs are copied unchanged.
        switch (k) {
        case 'd':
            out += run >= 2 ? two(d.day()) : QString::number(d.day());
            break;
        case 'm':
            out += run >= 2 ? two(d.month()) : QString::number(d.month());
            break;
        case 'y':
            out += run >= 3 ? QString::number(d.year()) : two(d.year() % 100);
            break;
        case 'h':
            out += run >= 2 ? two(t.hour()) : QString::number(t.hour());
            break;
        case 'n':
            out += run >= 2 ? two(t.minute()) : QString::number(t.minute());
            break;
        case 's':
            out += run >= 2 ? two(t.second()) : QString::number(t.second());
            break;
        default:
            out += mask.mid(i, run);
        }
        i += run;
    }
    return out;
}

QVariant evaluateNode(const Node& n, EvalContext& ctx) {
    try {
        switch (n.kind) {
        case Node::Kind::Literal:
            return n.value;
        case Node::Kind::Field:
            return ctx.field(n.name, n.member);
        case Node::Kind::Name: {
            if (auto v = builtinName(n.name, ctx))
                return *v;
            if (auto v = ctx.variable(n.name))
                return *v;
            if (ctx.userFunction)
                if (auto v = ctx.userFunction(n.name, {}))
                    return *v;
            throw ExprError(n.pos, QStringLiteral("unknown name '%1'").arg(n.name));
        }
        case Node::Kind::Neg:
            return -valueToNumber(evaluateNode(*n.args[0], ctx), n.pos);
        case Node::Kind::Not:
            return !valueToBool(evaluateNode(*n.args[0], ctx), n.args[0]->pos);
        // And and Or stop early, so a right side that would fail is not evaluated once the left
        // side decides.
        case Node::Kind::And:
            return valueToBool(evaluateNode(*n.args[0], ctx), n.args[0]->pos) &&
                   valueToBool(evaluateNode(*n.args[1], ctx), n.args[1]->pos);
        case Node::Kind::Or:
            return valueToBool(evaluateNode(*n.args[0], ctx), n.args[0]->pos) ||
                   valueToBool(evaluateNode(*n.args[1], ctx), n.args[1]->pos);
        case Node::Kind::Binary: {
            const QVariant left = evaluateNode(*n.args[0], ctx); // left first: its faults are found first
            return binary(n, left, evaluateNode(*n.args[1], ctx));
        }
        case Node::Kind::Call:
            break;
        }
        // IF evaluates its condition and then only the chosen branch.
        if (n.name == QLatin1String("IF")) {
            requireArgs(n, 3, 3);
            return evaluateNode(*n.args[valueToBool(evaluateNode(*n.args[0], ctx), n.args[0]->pos) ? 1 : 2],
                                ctx);
        }
        // Arguments are not evaluated here: the value is the context's running total, built up as
        // rows are printed.
        if (n.name == QLatin1String("SUM") || n.name == QLatin1String("COUNT")) {
            requireArgs(n, n.name == QLatin1String("SUM") ? 1 : 0, n.name == QLatin1String("SUM") ? 2 : 1);
            return ctx.aggregate(n);
        }
        // Other calls evaluate every argument left to right first; then built-ins are tried, then
        // names such as PAGE written as calls, then the context's user functions.
        QVariantList args;
        for (const NodePtr& a : n.args)
            args << evaluateNode(*a, ctx);
        if (auto v = builtinCall(n, args))
            return *v;
        if (auto v = builtinName(n.name, ctx))
            return *v;
        if (ctx.userFunction)
            if (auto v = ctx.userFunction(n.name, args))
                return *v;
        throw ExprError(n.pos, QStringLiteral("unknown function '%1'").arg(n.name));
    } catch (const ExprError& e) {
        // An error without a position takes this node's; positioned errors pass up unchanged, so
        // the innermost catching node sets it.
        if (e.pos() == 0)
            throw ExprError(n.pos, e.message());
        throw;
    }
}

QVariant evaluate(const Expression& expr, EvalContext& ctx) {
    // An empty expression gives a null value without consulting the context.
    if (expr.isNull())
        return {};
    return evaluateNode(*expr.root, ctx);
}

} // namespace zelt::report
