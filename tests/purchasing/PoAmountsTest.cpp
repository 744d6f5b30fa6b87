// The order's money worked by hand: each case is one the purchasing staff
// check on paper, to the satang.
#include "purchasing/PoAmounts.h"

#include "platform/format/Convert.h"
#include "shell/Helpers.h"

#include <gtest/gtest.h>

namespace zelt::purchasing {
namespace {

// The priceIE codes for an order: "E" means prices are typed excluding VAT and "I" means they
// include it. calculateLine and the totals both take the order's code.
const QString kExclude = QStringLiteral("E");

// Rounds half up to two decimals through shell::RoundHalfUp. This lets an expected total be
// written as the sum that produces it, e.g. r2Of(57 * 100 / 107.0) is 53.27.
double r2Of(double x) {
    return shell::RoundHalfUp(18, 2, x);
}
const QString kInclude = QStringLiteral("I");

// A line of the order at its VAT rate.
PoLineForTotals forTotals(const PoLineAmounts& a, double taxRate) {
    // The fields follow PoLineForTotals: the line total, the product amount and the VAT, then the
    // rate the line is taxed at.
    return {a.total, a.productAmount, a.taxTotal, taxRate};
}

// An order whose lines carry VAT when their own VAT is above 0.
PoTotalsInput orderOf(const QString& priceIE, double rate, std::initializer_list<PoLineAmounts> lines) {
    PoTotalsInput in;
    in.priceIE = priceIE;
    in.taxRate = rate;
    // A line whose VAT is above 0 gets the header rate and any other line gets 0. A return
    // carrying negative VAT would therefore land on the VAT-free side, so
    // ANegativeLineStaysOnItsSideOfVat builds its lines by hand.
    for (const PoLineAmounts& a : lines)
        in.lines << forTotals(a, a.taxTotal > 0 ? rate : 0);
    return in;
}

// A PoLineInput is written positionally as quantity, area, area flag, price, discount text and the
// line's own VAT rate. Expected amounts are written as total, discount, product amount and VAT.
TEST(PoAmounts, LineAmounts) {
    struct Case {
        const char* name;
        PoLineInput line;
        QString priceIE;
        double headerRate;
        PoLineAmounts expected;
    };
    // Worked examples. "percent then amount": 200 less 10% is 180, less 5 is 175, a discount of 25
    // and VAT of 12.25. "two percents": the 5% is taken from 180, leaving 171. "header without
    // VAT": line rate 7 but header rate 0 gives no VAT. "area rounding to 0": an area of 0.004
    // gives 600, which is 3 × 200, as if no area were set.
    const Case cases[] = {
        {"excluded, 10% off",
         {2, 0, false, 100, QStringLiteral("10%"), 7},
         kExclude,
         7,
         {180, 20, 180, 12.60}},
        {"included 107", {1, 0, false, 107, {}, 7}, kInclude, 7, {107, 0, 100, 7}},
        {"included 100", {1, 0, false, 100, {}, 7}, kInclude, 7, {100, 0, 93.46, 6.54}},
        {"header without VAT", {1, 0, false, 100, {}, 7}, kExclude, 0, {100, 0, 100, 0}},
        {"percent then amount",
         {1, 0, false, 200, QStringLiteral("10%5"), 7},
         kExclude,
         7,
         {175, 25, 175, 12.25}},
        {"two percents", {1, 0, false, 200, QStringLiteral("10%5%"), 0}, kExclude, 0, {171, 29, 171, 0}},
        // The area, not the quantity; its discount is not rounded first.
        {"by area", {3, 1.5, true, 200, {}, 0}, kExclude, 0, {300, 0, 300, 0}},
        {"area rounding to 0", {3, 0.004, true, 200, {}, 0}, kExclude, 0, {600, 0, 600, 0}},
        // A half of a satang in the VAT rounds up on its decimal digits.
        {"VAT on a half", {1, 0, false, 1.5, {}, 7}, kExclude, 7, {1.5, 0, 1.5, 0.11}},
        // 118.5 x 0.07 is 8.2949999... in binary, 8.295 in decimal digits.
        {"VAT below a binary half", {1, 0, false, 118.5, {}, 7}, kExclude, 7, {118.5, 0, 118.5, 8.30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PoLineAmounts a = calculateLine(c.line, c.priceIE, c.headerRate);
        EXPECT_DOUBLE_EQ(a.total, c.expected.total);
        EXPECT_DOUBLE_EQ(a.discountAmt, c.expected.discountAmt);
        EXPECT_DOUBLE_EQ(a.productAmount, c.expected.productAmount);
        EXPECT_DOUBLE_EQ(a.taxTotal, c.expected.taxTotal);
    }
    // The discount text has the letter O where a zero belongs, so it cannot be read as a number
    // and calculateLine throws instead of dropping the discount.
    EXPECT_THROW(calculateLine({1, 0, false, 100, QStringLiteral("1O%"), 7}, kExclude, 7),
                 format::ConversionError);
}

TEST(PoAmounts, TotalsWithPricesExcludingVat) {
    const PoLineAmounts line = calculateLine({2, 0, false, 100, QStringLiteral("10%"), 7}, kExclude, 7);
    PoTotals t = calculateAll(orderOf(kExclude, 7, {line}));
    EXPECT_DOUBLE_EQ(t.total, 192.60);
    EXPECT_DOUBLE_EQ(t.taxCal, 12.60);
    EXPECT_DOUBLE_EQ(t.taxTotal, 12.60);
    // taxAmt is the base the VAT is worked on, here the 180 of goods. noTaxAmt holds the goods
    // that carry no VAT.
    EXPECT_DOUBLE_EQ(t.taxAmt, 180);
    EXPECT_DOUBLE_EQ(t.noTaxAmt, 0);
    EXPECT_DOUBLE_EQ(t.amountProduct, 180);

    PoTotalsInput in = orderOf(kExclude, 7, {line});
    // A header discount rate of 5 takes 9 from 180, leaving 171. VAT on 171 is 11.97, so the total
    // is 182.97.
    in.discounts.rate[0] = 5;
    t = calculateAll(in);
    EXPECT_DOUBLE_EQ(t.discounts.amt[0], 9);
    EXPECT_DOUBLE_EQ(t.total, 182.97);
    EXPECT_DOUBLE_EQ(t.taxCal, 11.97);
    EXPECT_DOUBLE_EQ(t.sumDiscount, 9);
    EXPECT_DOUBLE_EQ(t.amountProduct, 171);

    // Without VAT on the header every line is goods without VAT.
    const PoLineAmounts free = calculateLine({3, 0, false, 33.335, {}, 7}, kExclude, 0);
    in = orderOf(kExclude, 0, {free});
    in.discounts.rate[0] = 10;
    t = calculateAll(in);
    EXPECT_DOUBLE_EQ(t.taxCal, 0);
    EXPECT_DOUBLE_EQ(t.discounts.amt[0], 10.00); // r2(0.1 * 100.005)
    EXPECT_DOUBLE_EQ(t.total, 90.01);            // r2(100.005 - 10)
    EXPECT_DOUBLE_EQ(t.noTaxAmt, 100.005);
}

TEST(PoAmounts, TotalsWithPricesIncludingVat) {
    struct Case {
        double price;
        double total, taxCal, amountProduct;
    };
    // With prices including VAT, the total is the price itself and the VAT is taken out of it: 107
    // splits into 100 and 7, and 100 into 93.46 and 6.54. taxAmt stays the VAT-inclusive price.
    for (const Case& c : {Case{107, 107, 7, 100}, Case{100, 100, 100 - 93.46, 93.46}}) {
        SCOPED_TRACE(c.price);
        const PoLineAmounts line = calculateLine({1, 0, false, c.price, {}, 7}, kInclude, 7);
        const PoTotals t = calculateAll(orderOf(kInclude, 7, {line}));
        EXPECT_DOUBLE_EQ(t.total, c.total);
        EXPECT_DOUBLE_EQ(t.taxCal, c.taxCal);
        EXPECT_DOUBLE_EQ(t.amountProduct, c.amountProduct);
        EXPECT_DOUBLE_EQ(t.taxAmt, c.price);
    }
}

TEST(PoAmounts, HeaderDiscountsCascadeAndKeepTypedAmounts) {
    HeaderDiscounts d;
    d.rate = {10, 0, 0};
    d.amt = {0, 30, 0};
    // calDiscount returns what is left and writes each tier's amount back into d. 10% of 1000 is
    // 100; the second tier has no rate, so its typed 30 is used, leaving 870.
    EXPECT_DOUBLE_EQ(calDiscount(d, 1000), 1000 - 100 - 30);
    EXPECT_DOUBLE_EQ(d.amt[1], 30) << "an amount without a rate stays as typed";

    // Once the second tier has a rate, its amount is worked on the 900 the first tier left. That
    // gives 90, which replaces the typed 30 and leaves 810.
    d.rate = {10, 10, 0};
    EXPECT_DOUBLE_EQ(calDiscount(d, 1000), 1000 - 100 - 90);
    EXPECT_DOUBLE_EQ(d.amt[1], 90) << "10 % of what the first left";
}

TEST(PoAmounts, MixedOrdersRefuseHeaderDiscounts) {
    for (const QString& priceIE : {kExclude, kInclude}) {
        SCOPED_TRACE(priceIE.toStdString());
        const PoLineAmounts vat = calculateLine({1, 0, false, 100, {}, 7}, priceIE, 7);
        const PoLineAmounts none = calculateLine({1, 0, false, 50, {}, 0}, priceIE, 7);
        PoTotalsInput in = orderOf(priceIE, 7, {vat, none});
        // The order holds a VAT line and a VAT-free line, so in both price modes this 50 is
        // refused. The discounts read 0 and the totals come out as if none had been typed.
        in.discounts.amt[0] = 50;
        const PoTotals t = calculateAll(in);
        EXPECT_TRUE(t.discountsRefused);
        EXPECT_DOUBLE_EQ(t.discounts.sum(), 0);
        EXPECT_DOUBLE_EQ(t.sumDiscount, 0);
        EXPECT_DOUBLE_EQ(t.noTaxAmt, 50);
        if (priceIE == kExclude) {
            EXPECT_DOUBLE_EQ(t.total, 157); // r2(107 + 50)
            EXPECT_DOUBLE_EQ(t.taxCal, 7);
        } else {
            EXPECT_DOUBLE_EQ(t.total, 150);
            EXPECT_DOUBLE_EQ(t.taxCal, 6.54); // r2(7 * 100 / 107)
        }
    }
}

TEST(PoAmounts, ANegativeLineStaysOnItsSideOfVat) {
    // A return typed as a negative line with VAT: the order is not mixed,
    // its discount stays, and the VAT is worked on the net goods.
    struct Case {
        const char* name;
        QString priceIE;
        double returnRate; // the negative line's own VAT rate
        bool refused;
        double total, taxCal, sumDiscount;
    };
    // "included": 214 less 107 is 107, less the 50 discount is 57, with the VAT taken out of 57.
    // "without VAT": the order is mixed, so the discount is refused, VAT is 14 on the 200 of
    // goods, and the total is 214 − 100 = 114.
    const Case cases[] = {
        // 200 of goods less 100 back is 100, less the discount of 50.
        {"excluded, return with VAT", kExclude, 7, false, 53.50, 3.50, 50},
        {"included, return with VAT", kInclude, 7, false, 57, 57 - r2Of(57 * 100 / 107.0), 50},
        {"excluded, return without VAT", kExclude, 0, true, r2Of(107 * 2.0 + (-100)), 14, 0}, // mixed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double price = c.priceIE == kExclude ? 100 : 107;
        const PoLineAmounts goods = calculateLine({2, 0, false, price, {}, 7}, c.priceIE, 7);
        const PoLineAmounts back = calculateLine({1, 0, false, -price, {}, c.returnRate}, c.priceIE, 7);
        PoTotalsInput in;
        in.priceIE = c.priceIE;
        in.taxRate = 7;
        in.lines << forTotals(goods, 7) << forTotals(back, c.returnRate);
        in.discounts.amt[0] = 50;
        const PoTotals t = calculateAll(in);
        EXPECT_EQ(t.discountsRefused, c.refused);
        // EXPECT_NEAR is used because a total summed from positive and negative doubles can differ
        // from the hand-written sum in its last bits.
        EXPECT_NEAR(t.total, c.total, 1e-9);
        EXPECT_NEAR(t.taxCal, c.taxCal, 1e-9);
        EXPECT_DOUBLE_EQ(t.sumDiscount, c.sumDiscount);
    }
}

TEST(PoAmounts, ATypedVatTotalStaysWhileItDiffers) {
    const PoLineAmounts line = calculateLine({2, 0, false, 100, QStringLiteral("10%"), 7}, kExclude, 7);
    PoTotalsInput in = orderOf(kExclude, 7, {line});
    // vatAdjusted is true because the typed 12.00 differs from the worked 12.60. calculateAll then
    // keeps the typed VAT, and the caption shows the worked figure in brackets.
    in.taxAdjusted = vatAdjusted(12.00, 12.60);
    in.taxTotal = 12.00;
    ASSERT_TRUE(in.taxAdjusted);
    PoTotals t = calculateAll(in);
    EXPECT_DOUBLE_EQ(t.taxTotal, 12.00);
    EXPECT_TRUE(t.taxAdjusted);
    EXPECT_EQ(taxAdjustedCaption(t.taxAdjusted, t.taxCal), QString::fromUtf8("ปรับปรุงภาษี (12.60)"));
    EXPECT_EQ(taxAdjustedCaption(false, t.taxCal), QString::fromUtf8("ปรับปรุงภาษี"));

    in.taxTotal = 12.60; // typed back to what it works out to
    t = calculateAll(in);
    // Once the typed VAT equals the worked figure again, the flag clears.
    EXPECT_FALSE(t.taxAdjusted);
    // The caption shows thousands separators and two decimals. A third argument of true selects
    // the English caption.
    EXPECT_EQ(taxAdjustedCaption(true, 1234567.5), QString::fromUtf8("ปรับปรุงภาษี (1,234,567.50)"));
    EXPECT_EQ(taxAdjustedCaption(true, 12.6, true), QStringLiteral("Tax Adjusted (12.60)"));
}

TEST(PoAmounts, PriceFromATypedTotal) {
    // A typed total of 100 over a quantity of 3 gives a price of 100 / 3 to six decimals. A
    // quantity of 0 gives no price rather than dividing by zero.
    const std::optional<double> price = priceFromTotal(3, 100, 0);
    ASSERT_TRUE(price);
    EXPECT_DOUBLE_EQ(*price, 33.333333);
    const PoLineAmounts line = calculateLine({3, 0, false, *price, QStringLiteral("0"), 0}, kExclude, 0);
    EXPECT_DOUBLE_EQ(line.total, 3 * 33.333333); // 99.999999, not rounded
    EXPECT_FALSE(priceFromTotal(0, 100, 0));
    EXPECT_FALSE(priceFromTotal(3, 100, 5)) << "a line with a price keeps it";
}

TEST(PoAmounts, RatesGivenAsAQuotient) {
    // The rate is the first value over the second, to six decimals. A zero divisor or a zero first
    // value gives no rate.
    EXPECT_DOUBLE_EQ(*rateFromQuotient(3500, 100), 35);
    EXPECT_DOUBLE_EQ(*rateFromQuotient(1, 3), 0.333333);
    EXPECT_FALSE(rateFromQuotient(3500, 0));
    EXPECT_FALSE(rateFromQuotient(0, 100));
    // Compares the rate with the quotient to six decimals: 0.3333334 and 1/3 both come to
    // 0.333333. 36 does not match 3500/100, and a zero divisor never matches.
    EXPECT_TRUE(quotientStillGivesRate(35, 3500, 100));
    EXPECT_TRUE(quotientStillGivesRate(0.3333334, 1, 3)) << "the same to six decimals";
    EXPECT_FALSE(quotientStillGivesRate(36, 3500, 100));
    EXPECT_FALSE(quotientStillGivesRate(35, 3500, 0));
}

} // namespace
} // namespace zelt::purchasing
