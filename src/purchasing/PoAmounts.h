#pragma once

#include <QString>
#include <QVector>

#include <array>
#include <optional>

namespace zelt::purchasing {

// The money of a purchase order, without a window: the amounts of a line,
// the three cascading header discounts, the order totals for prices with
// and without VAT, the hand-adjusted VAT, the unit price worked back from a
// typed total, and the rate of a currency given as a quotient. All amounts
// are in the order's currency.
//
// Rounding happens at the points written below and nowhere else, on the
// decimal digits of the value (halves away from zero): r2 to 2 decimals,
// r6 to 6. Unrounded intermediates stay unrounded, as stored amounts do.

// "E": prices exclude VAT; anything else: prices include it.
inline bool pricesExcludeVat(const QString& priceIE) {
    return priceIE == QStringLiteral("E");
}

struct PoLineInput {
    double quantity = 0;
    double weightSize = 0; // the line's area, used instead of the quantity
    bool useWeightSize = false;
    double price = 0;
    QString discount;   // a discount text: "10%5%", "10%5", ""
    double taxRate = 0; // the line's own VAT percentage
};

struct PoLineAmounts {
    double total = 0;         // after the line's discount
    double discountAmt = 0;   // gross less total
    double productAmount = 0; // without VAT
    double taxTotal = 0;
};

// The amounts of one line. The header's rate only switches VAT on (> 0) or
// off; the line's own rate gives the percentage. A discount text that is no
// discount raises the conversion error, as the line cell does.
PoLineAmounts calculateLine(const PoLineInput& line, const QString& priceIE, double headerTaxRate);

// The header discounts: a rate (percent) or, where the rate is 0, an amount
// typed by the user.
struct HeaderDiscounts {
    std::array<double, 3> rate{};
    std::array<double, 3> amt{};
    double sum() const { return amt[0] + amt[1] + amt[2]; }
    void clear() {
        rate = {};
        amt = {};
    }
};

// Applies the three discounts in turn, each to what the ones before left; a
// discount with a rate gets its amount from it. Answers what is left.
double calDiscount(HeaderDiscounts& discounts, double amount);

// What the totals need of a line. A line is goods with VAT when it carries
// a VAT rate (and the order has VAT), whatever the sign of its amount: a
// return or a discount typed as a negative line stays on its side.
struct PoLineForTotals {
    double total = 0;
    double productAmount = 0;
    double taxTotal = 0;
    double taxRate = 0; // the line's own
};

struct PoTotalsInput {
    QString priceIE;
    double taxRate = 0; // the header's
    HeaderDiscounts discounts;
    QVector<PoLineForTotals> lines;
    bool taxAdjusted = false; // the VAT total was typed over
    double taxTotal = 0;      // as typed, when adjusted
};

struct PoTotals {
    double total = 0;
    double taxCal = 0;   // the VAT the order works out to
    double taxTotal = 0; // the VAT of the order: taxCal, or the typed one
    double taxAmt = 0;   // goods with VAT
    double noTaxAmt = 0; // goods without VAT
    double sumDiscount = 0;
    double amountProduct = 0; // goods after discounts, without VAT
    HeaderDiscounts discounts;
    // Header discounts were refused: the order mixes goods with and without
    // VAT, and discounts were given (the form tells the user,
    // mixedDiscountMessage). One rule decides both the message and the
    // reset: both kinds of goods have a non-zero amount.
    bool discountsRefused = false;
    bool taxAdjusted = false;
};

// The totals of an order from its lines (each already calculated).
PoTotals calculateAll(const PoTotalsInput& input);

// An amount as the money columns keep it: its 15 significant digits, then 6
// decimals (r6). Two amounts that store alike are the same amount.
double asStored(double amount);

// Why header discounts were set to 0.
QString mixedDiscountMessage();

// Whether a typed VAT total differs from the VAT the order works out to
// (compared in satang).
bool vatAdjusted(double taxTotal, double taxCal);
// The caption of the VAT adjustment box, in the user's language.
QString taxAdjustedCaption(bool adjusted, double taxCal, bool english = false);

// The unit price of a line whose total was typed: none when the quantity is
// 0 or the line has a price already; the line's discount becomes "0".
std::optional<double> priceFromTotal(double quantity, double total, double price);

// The exchange rate given as a quotient (Scrap / Part): none unless both are
// above 0.
std::optional<double> rateFromQuotient(double scrap, double part);
// Leaving the rate: the quotient is kept only when it still gives the rate
// typed (in the run-time's general number format); otherwise it is dropped.
bool quotientStillGivesRate(double rate, double scrap, double part);

} // namespace zelt::purchasing
