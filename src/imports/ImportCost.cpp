#include "imports/ImportCost.h"

#include "imports/ImportCostData.h"
#include "platform/format/Decimal.h"

#include <cstddef>

namespace zelt::imports {
namespace {

// Amounts are rounded on their decimal digits, halves away from zero, so that
// a binary sum such as 0.125 - 1e-17 still rounds as the 0.125 it stands for.
double r2(double value) {
    return format::roundToDecimals(value, 2);
}
double r4(double value) {
    return format::roundToDecimals(value, 4);
}

// Rounded shares rarely add up to the rounded whole: the difference goes to
// one product so that the column sum is the lot's figure to the satang.
void giveResidue(std::vector<ImportCostRow>& rows, double ImportCostRow::*column, double whole,
                 std::size_t to) {
    double sum = 0;
    for (const ImportCostRow& r : rows)
        sum += r.*column;
    rows[to].*column = r2(rows[to].*column + r2(whole - sum));
}

// The lot's expenses spread over its products in proportion to their baht
// value; when the lot has no baht value at all, by quantity; when it has no
// quantity either, evenly.
void spreadExpense(std::vector<ImportCostRow>& rows, double expense) {
    double sumBaht = 0;
    double sumQuantity = 0;
    for (const ImportCostRow& r : rows) {
        sumBaht += r.baht;
        sumQuantity += r.quantity;
    }
    for (ImportCostRow& r : rows) {
        if (sumBaht != 0) {
            // The product's share of the lot in percent, unrounded, as the
            // cost sheet has always computed it.
            const double share = r.baht * 100 / sumBaht;
            r.expense = r2(expense * share / 100);
        } else if (sumQuantity != 0) {
            r.expense = r2(expense * r.quantity / sumQuantity);
        } else {
            r.expense = r2(expense / static_cast<double>(rows.size()));
        }
    }
}

// The product that takes the residues: the largest baht value, the first by
// code on a tie (the rows come ordered by code).
std::size_t residueTaker(const std::vector<ImportCostRow>& rows) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].baht > rows[best].baht)
            best = i;
    return best;
}

} // namespace

ImportCostSheet computeImportCost(data::Database& db, int lotId) {
    ImportCostSheet sheet;
    const LotData lot = readLot(db, lotId);
    if (lot.products.empty())
        return sheet;
    sheet.currencyCode = lot.currencyCode;
    sheet.expense = r2(lot.expense);

    std::vector<ImportCostRow> rows;
    rows.reserve(lot.products.size());
    double lotDuty = 0;
    for (const LotProduct& p : lot.products) {
        ImportCostRow& r = rows.emplace_back();
        r.code = p.code;
        r.thaiName = p.thaiName;
        r.quantity = p.quantity;
        lotDuty += p.duty;
        // A product of quantity 0 has no price and no cost per unit.
        const double perUnit = p.quantity != 0 ? p.total / p.quantity : 0;
        r.price = r2(perUnit);
        r.total = r2(p.total);
        r.baht = r2(p.baht);
        r.duty = r2(p.duty);
    }
    const std::size_t taker = residueTaker(rows);
    giveResidue(rows, &ImportCostRow::duty, r2(lotDuty), taker);
    spreadExpense(rows, sheet.expense);
    giveResidue(rows, &ImportCostRow::expense, sheet.expense, taker);

    double sumTotal = 0;
    for (ImportCostRow& r : rows) {
        r.totalCost = r2(r.baht + r.duty + r.expense);
        r.cost = r.quantity != 0 ? r4(r.totalCost / r.quantity) : 0;
        sumTotal += r.total;
        sheet.sumBaht += r.baht;
        sheet.sumDuty += r.duty;
        sheet.sumExpense += r.expense;
        sheet.sumTotalCost += r.totalCost;
    }
    sheet.rows = std::move(rows);
    if (lot.oneCurrency)
        sheet.sumTotal = r2(sumTotal);
    sheet.sumBaht = r2(sheet.sumBaht);
    sheet.sumDuty = r2(sheet.sumDuty);
    sheet.sumExpense = r2(sheet.sumExpense);
    sheet.sumTotalCost = r2(sheet.sumTotalCost);
    return sheet;
}

} // namespace zelt::imports
