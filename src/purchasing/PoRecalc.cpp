#include "purchasing/PoRecalc.h"

namespace zelt::purchasing {

namespace {

double num(data::DataSet& ds, const char* name) {
    return ds.field(QString::fromLatin1(name)).asFloat(); // null reads 0
}

// The line cells the amounts read and write, found once for a pass over
// many lines (a name looked up per line costs more than the arithmetic).
struct LineFields {
    explicit LineFields(data::DataSet& dt)
        : product(dt.field(QStringLiteral("Product")))
        , quantity(dt.field(QStringLiteral("Quantity")))
        , weightSize(dt.field(QStringLiteral("QWeightSize")))
        , price(dt.field(QStringLiteral("Price")))
        , discount(dt.field(QStringLiteral("Discount")))
        , taxRate(dt.field(QStringLiteral("TaxRate")))
        , total(dt.field(QStringLiteral("Total")))
        , discountAmt(dt.field(QStringLiteral("DiscountAmt")))
        , productAmount(dt.field(QStringLiteral("ProductAmount")))
        , taxTotal(dt.field(QStringLiteral("TaxTotal"))) {}
    data::Field product, quantity, weightSize, price, discount, taxRate;
    data::Field total, discountAmt, productAmount, taxTotal;

    bool hasProduct() const { return product.asInteger() >= 1; }
};

// What the header gives every line.
struct HeaderForLines {
    explicit HeaderForLines(data::DataSet& hd)
        : priceIE(hd.field(QStringLiteral("Price_IE")).asString())
        , taxRate(num(hd, "TaxRate")) {}
    QString priceIE;
    double taxRate;
};

PoLineAmounts amountsOf(const HeaderForLines& hd, const LineFields& f, bool useWeightSize) {
    PoLineInput in;
    in.quantity = f.quantity.asFloat(); // null reads 0
    in.weightSize = f.weightSize.asFloat();
    in.useWeightSize = useWeightSize;
    in.price = f.price.asFloat();
    in.discount = f.discount.asString();
    in.taxRate = f.taxRate.asFloat();
    return calculateLine(in, hd.priceIE, hd.taxRate);
}

// Whether a line's cell holds the amount worked out for it, compared as
// both would be stored: a line read back differs from its amounts worked out
// again by binary noise only (a quantity times a price of 53840.490000000005
// against the 53840.49 stored, or a VAT read as the difference of two stored
// amounts), and is not edited for that.
bool holdsAsStored(const data::Field& cell, double amount) {
    if (cell.isNull())
        return false;
    const double held = cell.asFloat();
    return held == amount || asStored(held) == asStored(amount);
}

void writeLine(data::DataSet& dt, const LineFields& f, const PoLineAmounts& a) {
    dt.edit();
    f.total.setValue(a.total);
    f.discountAmt.setValue(a.discountAmt);
    f.productAmount.setValue(a.productAmount);
    f.taxTotal.setValue(a.taxTotal);
}

} // namespace

PoLineAmounts lineAmountsOf(data::DataSet& hd, data::DataSet& dt, bool useWeightSize) {
    return amountsOf(HeaderForLines(hd), LineFields(dt), useWeightSize);
}

void calculateLineRecord(data::DataSet& hd, data::DataSet& dt, bool useWeightSize) {
    if (dt.isEmpty())
        return;
    const LineFields f(dt);
    if (f.hasProduct())
        writeLine(dt, f, amountsOf(HeaderForLines(hd), f, useWeightSize));
}

PoTotals calculateOrder(data::DataSet& hd, data::DataSet& dt, bool useWeightSize, bool taxAdjusted) {
    PoTotalsInput in;
    in.priceIE = hd.field(QStringLiteral("Price_IE")).asString();
    in.taxRate = num(hd, "TaxRate");
    for (int n = 0; n < 3; ++n) {
        in.discounts.rate[n] = hd.field(QStringLiteral("DiscRate%1").arg(n + 1)).asFloat();
        in.discounts.amt[n] = hd.field(QStringLiteral("DiscAmt%1").arg(n + 1)).asFloat();
    }
    in.taxAdjusted = taxAdjusted;
    in.taxTotal = num(hd, "TaxTotal");

    const int current = dt.recNo();
    {
        ControlsOff off(dt);
        const HeaderForLines forLines(hd);
        const LineFields f(dt);
        const data::Field recNo = dt.field(QStringLiteral("PoRecNo"));
        const int rows = dt.recordCount();
        in.lines.reserve(rows);
        for (int row = 0; row < rows; ++row) {
            dt.setRecNo(row);
            const bool product = f.hasProduct();
            const PoLineAmounts a = product ? amountsOf(forLines, f, useWeightSize) : PoLineAmounts{};
            // A line whose amounts and number stand as they are is not
            // edited: opening an order works every line out again, and
            // they come out as they were stored. The totals take the
            // amounts as worked out, whether the line was edited or not.
            const bool asItIs =
                dt.state() == data::DataSetState::Browse && recNo.holds(row + 1) &&
                (!product ||
                 (holdsAsStored(f.total, a.total) && holdsAsStored(f.discountAmt, a.discountAmt) &&
                  holdsAsStored(f.productAmount, a.productAmount) && holdsAsStored(f.taxTotal, a.taxTotal)));
            if (!asItIs) {
                if (product)
                    writeLine(dt, f, a);
                dt.edit();
                recNo.setValue(row + 1);
                dt.post();
            }
            if (product)
                in.lines.push_back({a.total, a.productAmount, a.taxTotal, f.taxRate.asFloat()});
        }
        if (current >= 0 && current < dt.recordCount())
            dt.setRecNo(current);
    }

    const PoTotals t = calculateAll(in);
    hd.edit();
    for (int n = 0; n < 3; ++n) {
        hd.setValue(QStringLiteral("DiscRate%1").arg(n + 1), t.discounts.rate[n]);
        hd.setValue(QStringLiteral("DiscAmt%1").arg(n + 1), t.discounts.amt[n]);
    }
    hd.setValue(QStringLiteral("Total"), t.total);
    hd.setValue(QStringLiteral("TaxCal"), t.taxCal);
    hd.setValue(QStringLiteral("TaxTotal"), t.taxTotal);
    hd.setValue(QStringLiteral("TaxAmt"), t.taxAmt);
    hd.setValue(QStringLiteral("NoTaxAmt"), t.noTaxAmt);
    return t;
}

} // namespace zelt::purchasing
