/*
 * Computes purchase-order amounts as pure functions with no shared state. It covers a line's total
 * after its discount and the VAT split, the order's totals with up to three header discounts,
 * whether VAT was typed over, a price derived from a total, and a rate derived from a quotient.
 * Money goes through r2 and stored or derived values through r6; both call shell::RoundHalfUp,
 * with 2 and 6 passed as the decimals.
 */
#include "purchasing/PoAmounts.h"

#include "platform/format/FloatFormat.h"
#include "shell/Helpers.h"

namespace zelt::purchasing {

namespace {

double r2(double x) {
    return shell::RoundHalfUp(18, 2, x);
}

double r6(double x) {
    return shell::RoundHalfUp(15, 6, x);
}

} // namespace

double asStored(double amount) {
    return r6(amount);
}

PoLineAmounts calculateLine(const PoLineInput& line, const QString& priceIE, double headerTaxRate) {
    PoLineAmounts a;
    // The area replaces the quantity when the company prices by size and
    // the line has one.
    if (line.useWeightSize && shell::RoundHalfUp(15, 2, line.weightSize) != 0) {
        const double gross = line.weightSize * line.price;
        a.total = shell::ApplyDiscountText(line.discount, gross);
        a.discountAmt = gross - a.total;
    } else {
        const double gross = line.quantity * line.price;
        a.total = shell::ApplyDiscountText(line.discount, gross);
        a.discountAmt = r2(gross) - a.total;
    }
    if (headerTaxRate <= 0) {
        a.productAmount = a.total;
        a.taxTotal = 0;
    } else if (pricesExcludeVat(priceIE)) {
        a.productAmount = a.total;
        a.taxTotal = r2(a.total * (line.taxRate / 100));
    } else {
        // Each part rounded by itself: the two need not add up to the total.
        a.productAmount = r2(a.total * 100 / (line.taxRate + 100));
        a.taxTotal = r2(line.taxRate * a.total / (line.taxRate + 100));
    }
    return a;
}

double calDiscount(HeaderDiscounts& d, double amount) {
    // Each discount applies to what the earlier ones left. A rate of 0 keeps the amount already
    // held in amt. For example, rates of 10 and 5 on 1000 give amounts of 100 and 45, and the
    // function returns 855.
    for (int n = 0; n < 3; ++n) {
        if (d.rate[n] != 0)
            d.amt[n] = r2(d.rate[n] / 100 * amount);
        amount -= d.amt[n];
    }
    return amount;
}

QString mixedDiscountMessage() {
    return QString::fromUtf8("รายการสินค้า มีแบบ มีภาษี และ ไม่มีภาษี\rไม่สามารถกำหนดส่วนลดท้ายบิลได้\r"
                             "โปรแกรมจะกำหนดให้ส่วนลดท้ายบิลเป็น 0");
}

PoTotals calculateAll(const PoTotalsInput& in) {
    PoTotals t;
    t.discounts = in.discounts;
    const double r = in.taxRate;
    double v = 0; // goods with VAT
    double n = 0; // goods without VAT
    const bool exclude = pricesExcludeVat(in.priceIE);
    for (const PoLineForTotals& line : in.lines) {
        const double amount = exclude ? line.productAmount : line.total;
        // A line counts as goods with VAT only when both the header rate and the line rate are
        // positive.
        if (r > 0 && line.taxRate > 0)
            v += amount;
        else
            n += amount;
    }

    // Header discounts apply to one kind of goods only: an order with both
    // has none, and the user is told when some were given.
    const bool mixed = v != 0 && n != 0;
    if (mixed) {
        t.discountsRefused = t.discounts.sum() != 0;
        t.discounts.clear();
    }

    if (exclude) {
        // For example, with a rate of 7, v of 100 and n of 50, the total is 157 with no discount.
        if (mixed)
            t.total = r2((r + 100) * v / 100 + n);
        else if (v != 0)
            t.total = r2(calDiscount(t.discounts, v) * (r + 100) / 100 + n);
        else
            t.total = r2((r + 100) * v / 100 + calDiscount(t.discounts, n));
        t.sumDiscount = t.discounts.sum();
        if (v != 0)
            t.taxCal = r2((v - t.sumDiscount) * r / 100);
        t.amountProduct = v + n - t.sumDiscount;
    } else {
        if (mixed) {
            t.total = n + v;
            t.taxCal = r2(r * v / (r + 100));
        } else if (v != 0) {
            t.total = calDiscount(t.discounts, v) + n;
            t.sumDiscount = t.discounts.sum();
            t.taxCal = t.total - r2(t.total * 100 / (r + 100));
        } else {
            t.total = calDiscount(t.discounts, n);
            t.sumDiscount = t.discounts.sum();
        }
        t.amountProduct = v + n - t.sumDiscount - t.taxCal;
    }
    t.taxAmt = v;
    t.noTaxAmt = n;

    // A VAT total typed over stays as typed while it differs.
    if (in.taxAdjusted) {
        t.taxTotal = in.taxTotal;
        t.taxAdjusted = vatAdjusted(in.taxTotal, t.taxCal);
    } else {
        t.taxTotal = t.taxCal;
    }
    return t;
}

bool vatAdjusted(double taxTotal, double taxCal) {
    return r2(taxTotal) != r2(taxCal);
}

QString taxAdjustedCaption(bool adjusted, double taxCal, bool english) {
    const QString caption = english ? QStringLiteral("Tax Adjusted") : QString::fromUtf8("ปรับปรุงภาษี");
    if (!adjusted)
        return caption;
    return caption + QStringLiteral(" (") + format::formatFloat(u"###,###,##0.00", taxCal) +
           QStringLiteral(")");
}

std::optional<double> priceFromTotal(double quantity, double total, double price) {
    // For example, a quantity of 4 and a total of 10 with no price give 2.5. A quantity of 0 or a
    // positive price gives no value.
    if (quantity == 0 || price > 0)
        return std::nullopt;
    return r6(total / quantity);
}

std::optional<double> rateFromQuotient(double scrap, double part) {
    if (scrap > 0 && part > 0)
        return r6(scrap / part);
    return std::nullopt;
}

bool quotientStillGivesRate(double rate, double scrap, double part) {
    // Compared as text after r6, so only differences that floatToStr shows count. A part of 0 or
    // less gives false.
    return part > 0 && format::floatToStr(r6(rate)) == format::floatToStr(r6(scrap / part));
}

} // namespace zelt::purchasing
