#pragma once

#include "platform/report/Expression.h"

#include <QDateTime>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

namespace zelt::report {

// A function the program adds to the report language (amounts in words,
// quantity texts). Called with the upper-cased name and the evaluated
// arguments; answers nothing for a name it does not know.
using UserFunction =
    std::function<std::optional<QVariant>(const QString& upperName, const QVariantList& args)>;

// What an expression reads: fields of the current rows, variables, running
// totals, the page being drawn. The report engine provides it while it
// prepares pages; tests provide a small one. Faults are thrown as ExprError
// (position 0: the evaluator puts in the node's).
class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual QVariant field(const QString& dataSet, const QString& field) = 0;
    virtual std::optional<QVariant> variable(const QString& upperName) = 0;
    // SUM(expression[, band]) or COUNT([band]) for the band being printed.
    virtual QVariant aggregate(const Node& call) = 0;
    virtual int page() const { return 1; }
    virtual int totalPages() const { return 1; }
    virtual int line() const { return 0; }
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    UserFunction userFunction;
};

// The value of an expression: null, a number (double), a text, a boolean, a
// date or a date and time. ExprError for a fault, at its position.
QVariant evaluate(const Expression& expr, EvalContext& context);
QVariant evaluateNode(const Node& node, EvalContext& context);

// The printed text of a value: numbers by the general format or by a
// FormatFloat mask when one is given, dates as "dd/mm/yyyy".
QString valueToText(const QVariant& value, const QString& numberMask = {});
// A value as a number (text through the run-time's conversion; null is 0);
// ExprError at pos for text that is not a number.
double valueToNumber(const QVariant& value, int pos = 0);
// A value as a condition: booleans, numbers other than 0, "True"; null is false.
bool valueToBool(const QVariant& value, int pos = 0);
// A value is printed as a set flag: true, or the text "Y".
bool valueIsFlag(const QVariant& value);

// FormatDateTime's mask: d dd m mm yy yyyy h hh n nn s ss, other characters
// and quoted texts as they stand ("dd/mm/yyyy hh:nn").
QString formatDateTime(const QString& mask, const QDateTime& value);

} // namespace zelt::report
