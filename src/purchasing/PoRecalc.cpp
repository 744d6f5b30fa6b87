#include "purchasing/PoRecalc.h"

namespace zelt::purchasing {

namespace {

double num(data::DataSet& ds, const char* name) {
    return ds.field(QString::fromLatin1(name)).asFloat(); // null reads 0
}

} // namespace

PoLineAmounts lineAmountsOf(data::DataSet& hd, data::DataSet& dt, bool useWeightSize) {
    PoLineInput in;
    in.quantity = num(dt, "Quantity");
    in.weightSize = num(dt, "QWeightSize");
    in.useWeightSize = useWeightSize;
    in.price = num(dt, "Price");
    in.discount = dt.field(QStringLiteral("Discount")).asString();
    in.taxRate = num(dt, "TaxRate");
    return calculateLine(in, hd.field(QStringLiteral("Price_IE")).asString(), num(hd, "TaxRate"));
}

namespace {

void writeLine(data::DataSet& dt, const PoLineAmounts& a) {
    dt.edit();
    dt.setValue(QStringLiteral("Total"), a.total);
    dt.setValue(QStringLiteral("DiscountAmt"), a.discountAmt);
    dt.setValue(QStringLiteral("ProductAmount"), a.productAmount);
    dt.setValue(QStringLiteral("TaxTotal"), a.taxTotal);
}

bool hasProduct(data::DataSet& dt) {
    return dt.field(QStringLiteral("Product")).asInteger() >= 1;
}

} // namespace

void calculateLineRecord(data::DataSet& hd, data::DataSet& dt, bool useWeightSize) {
    if (dt.isEmpty() || !hasProduct(dt))
        return;
    writeLine(dt, lineAmountsOf(hd, dt, useWeightSize));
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
        for (int row = 0; row < dt.recordCount(); ++row) {
            dt.setRecNo(row);
            const bool product = hasProduct(dt);
            if (product)
                writeLine(dt, lineAmountsOf(hd, dt, useWeightSize));
            dt.edit();
            dt.setValue(QStringLiteral("PoRecNo"), row + 1);
            dt.post();
            if (product)
                in.lines.push_back(
                    {num(dt, "Total"), num(dt, "ProductAmount"), num(dt, "TaxTotal"), num(dt, "TaxRate")});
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
