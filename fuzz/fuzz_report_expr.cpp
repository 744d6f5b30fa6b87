// Report expressions, the text of a report object with its [expression]
// fields, parsed and evaluated against fields, variables, totals and program
// functions that give fixed values. Every fault is an expression error at a
// character of the text.

#include "FuzzCheck.h"
#include "platform/report/Evaluator.h"
#include "platform/report/Expression.h"
#include "platform/report/ReportError.h"

using namespace zelt;

namespace {

// A value for a name: each kind the engine hands an expression.
QVariant fixedValue(const QString& name) {
    // The name is upper-cased before hashing, so any casing of a name gives the same one of seven
    // kinds: empty, a number, a text with a quote, a date, a date-time, a boolean, or a text
    // holding "-0.5".
    switch (qHash(name.toUpper()) % 7) {
    case 0:
        return {};
    case 1:
        return 1234.5;
    case 2:
        return QStringLiteral("ทดสอบ 'x'");
    case 3:
        return QDate(2026, 2, 28);
    case 4:
        return QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
    case 5:
        return true;
    default:
        return QStringLiteral("-0.5");
    }
}

class FixedContext : public report::EvalContext {
public:
    FixedContext() {
        // Names starting with TELL return their first argument, or an empty value when called with
        // none. QTY returns 3, and any other name gives nullopt.
        userFunction = [](const QString& name, const QVariantList& args) -> std::optional<QVariant> {
            if (name.startsWith(u"TELL"))
                return args.isEmpty() ? QVariant() : args.front();
            if (name == u"QTY")
                return 3.0;
            return std::nullopt;
        };
    }
    QVariant field(const QString& dataSet, const QString& field) override {
        // The data set and field names are joined before hashing, so the same pair always yields
        // the same value.
        return fixedValue(dataSet + field);
    }
    std::optional<QVariant> variable(const QString& upperName) override {
        // Only names beginning with V are variables here; every other name gives nullopt.
        if (upperName.startsWith(u'V'))
            return fixedValue(upperName);
        return std::nullopt;
    }
    // An aggregate yields its argument count, a finite number that needs no rows.
    QVariant aggregate(const report::Node& call) override { return double(call.args.size()); }
    int page() const override { return 2; }
    int totalPages() const override { return 3; }
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 15), QTime(9, 30)); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const QString text = fuzz::text(data, size);
    // Error positions are 1-based and may be one past the last character, for an error at the very
    // end.
    const auto inText = [&](int pos) { return pos >= 1 && pos <= text.size() + 1; };
    report::Template templ;
    try {
        templ = report::parseTemplate(text);
    } catch (const report::ExprError& e) {
        FUZZ_CHECK(inText(e.pos()), "a parse error is at a character of the text");
        return 0;
    }
    FixedContext context;
    QString printed;
    // A piece with a null expression is literal text and is copied as it is; every other piece is
    // evaluated.
    for (const report::Template::Piece& piece : std::as_const(templ.pieces)) {
        if (piece.expr.isNull()) {
            printed += piece.literal;
            continue;
        }
        const QString& expr = piece.expr.text;
        // piece.pos is 1-based, hence the minus one before mid.
        FUZZ_CHECK(text.mid(piece.pos - 1, expr.size()) == expr, "a field's text is where it says");
        try {
            const QVariant value = report::evaluate(piece.expr, context);
            printed += report::valueToText(value);
            // The masked text is thrown away; the call only runs the "#,##0.00" formatting on each
            // kind of value.
            report::valueToText(value, QStringLiteral("#,##0.00"));
        } catch (const report::ExprError& e) {
            // An evaluation error is placed within the field's own text, so it is checked against
            // the expression's length, not the template's.
            FUZZ_CHECK(e.pos() >= 1 && e.pos() <= expr.size() + 1, "an evaluation error is in its field");
        }
    }
    return 0;
}
