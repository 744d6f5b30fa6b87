/*
 * Builds the report engine's callback for the program's own functions. The amount-in-words
 * functions are looked up first, then the quantity functions whose callbacks were given. An
 * unknown name yields nothing, so the engine goes on with its own functions.
 */
#include "printing/ReportFunctions.h"

#include "platform/report/ReportError.h"
#include "printing/AmountWords.h"

#include <QHash>

namespace zelt::printing {

report::UserFunction reportFunctions(QuantityTexts quantities) {
    using Amount = QString (*)(int, double);
    static const QHash<QString, Amount> amounts = {
        {QStringLiteral("TELL_REAL_THAI"), &TellRealThai},
        {QStringLiteral("TELL_REAL_THAI2"), &TellRealThai2},
        {QStringLiteral("TELL_REAL_ENG"), &TellRealEng},
        {QStringLiteral("TELL_REAL_ENG2"), &TellRealEng2},
    };
    return [quantities = std::move(quantities)](const QString& name,
                                                const QVariantList& args) -> std::optional<QVariant> {
        // The argument count must match exactly before any argument is read, which keeps the args
        // indexes below in range.
        auto take = [&](int count) {
            if (args.size() != count)
                throw report::ExprError(
                    0, QStringLiteral("%1 takes %2 arguments, not %3").arg(name).arg(count).arg(args.size()));
        };
        auto number = [&](int i) { return report::valueToNumber(args[i]); };
        // The fraction is dropped: 2.9 becomes 2.
        auto whole = [&](int i) { return int(report::valueToNumber(args[i])); };
        if (const auto it = amounts.constFind(name); it != amounts.constEnd()) {
            take(2);
            // The order is swapped for the callee: TELL_REAL_THAI(1234.5, 2) calls TellRealThai(2,
            // 1234.5).
            return (*it)(whole(1), number(0));
        }
        // When a callback was not given, its name falls through to nullopt like any unknown name.
        if (name == QLatin1String("ONHANDQUANTITY") && quantities.inUnits) {
            take(2);
            return quantities.inUnits(whole(1), number(0));
        }
        if (name == QLatin1String("ONHANDQUANTITYLSUNIT") && quantities.part) {
            take(3);
            return quantities.part(whole(1), whole(2), number(0));
        }
        if (name == QLatin1String("FRACSMALLBYSTOCK") && quantities.stockUnit) {
            take(2);
            return quantities.stockUnit(whole(1), number(0));
        }
        return std::nullopt;
    };
}

} // namespace zelt::printing
