#include "imports/ImportCost.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/format/Decimal.h"

#include <QHash>

#include <cstddef>

using namespace Qt::StringLiterals;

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

// A cancelled import document keeps its lines; only live documents count.
constexpr auto LiveDocument = "COALESCE(H.DelFlag, 'N') <> 'Y'";

// One product per row. A product bought in several units within one lot
// (cartons and pieces) is counted in its smallest unit: each line's quantity
// times the line's Fraction (pieces per unit), so that the quantities add up
// and the price and the cost are per piece. A line whose duty class names no
// duty row of its document is not part of the shipment's cost.
//
// The duty of a product: each duty row is spread over the lines that name it
// in proportion to their amounts, as the ImDtDuty view does. The lot's lines
// are read once, added up per product and duty row; the amount of each duty
// row's lines is the sum of its groups (a duty row belongs to one document),
// and a product's duty is the sum over its duty rows of the row's duty times
// the product's share of the row's amount.
struct ProductRow {
    ImportCostRow row;
    double duty = 0; // unrounded
};

std::vector<ProductRow> readProducts(data::Database& db, int lotId) {
    data::Query q(&db);
    q.setSql(
        u"SELECT P.Code, P.Id, P.ThaiName, A.ImDuty, Y.Total AS DutyTotal, A.Quantity, A.Total, A.Baht "
        "FROM (SELECT D.Product, D.ImDuty, SUM(D.Quantity * COALESCE(NULLIF(D.Fraction, 0), 1)) AS Quantity, "
        "SUM(D.Total) AS Total, SUM(D.Total * H.ExchangeRate) AS Baht "
        "FROM ImDt D INNER JOIN ImHd H ON H.ID = D.ImHd "
        "WHERE H.ImportLotNo = :GetId AND "_s +
        QLatin1StringView(LiveDocument) +
        u" GROUP BY D.Product, D.ImDuty) A INNER JOIN ImDuty Y ON Y.ID = A.ImDuty "
        "INNER JOIN ProductView P ON P.Id = A.Product ORDER BY P.Code, P.Id"_s);
    q.setParam(u"GetId"_s, lotId);
    q.open();
    const int code = q.fieldByName(u"Code"_s).index(), id = q.fieldByName(u"Id"_s).index(),
              name = q.fieldByName(u"ThaiName"_s).index(), dutyRow = q.fieldByName(u"ImDuty"_s).index(),
              dutyTotal = q.fieldByName(u"DutyTotal"_s).index(),
              quantity = q.fieldByName(u"Quantity"_s).index(), total = q.fieldByName(u"Total"_s).index(),
              baht = q.fieldByName(u"Baht"_s).index();
    QHash<int, double> rowAmount; // duty row -> the amount of its lines
    for (q.first(); !q.eof(); q.next())
        rowAmount[q.field(dutyRow).asInteger()] += q.field(total).asFloat();
    std::vector<ProductRow> out;
    int product = -1;
    for (q.first(); !q.eof(); q.next()) {
        if (out.empty() || q.field(id).asInteger() != product) {
            product = q.field(id).asInteger();
            ProductRow p;
            p.row.code = q.field(code).asString();
            p.row.thaiName = q.field(name).asString();
            out.push_back(p);
        }
        ProductRow& p = out.back();
        const double amount = q.field(total).asFloat();
        p.row.quantity += q.field(quantity).asFloat();
        p.row.total += amount;
        p.row.baht += q.field(baht).asFloat();
        const double of = rowAmount.value(q.field(dutyRow).asInteger());
        if (of != 0)
            p.duty += q.field(dutyTotal).asFloat() * amount / of;
    }
    return out;
}

// The lot's import expenses in baht, net of VAT, cancelled documents left out.
// One rule for every source: the payments of the foreign-payables module are
// their paid amounts less their tax; a credit receipt or cash purchase booked
// against the lot counts with its total less its VAT (TaxTotal), converted at
// the bill's own rate. A bill in baht has rate 1; one without a rate counts as
// baht.
// The currency of the lot's live documents that carry lines; empty when they
// are in more than one (or name none), and then their foreign amounts are not
// added up. Both are read in one statement.
struct LotFigures {
    double expense = 0;
    QString currencyCode;
    bool oneCurrency = true;
};

LotFigures readLotFigures(data::Database& db, int lotId) {
    const QString bill = u"(SELECT COALESCE(SUM((B.Total - COALESCE(B.TaxTotal, 0)) * "
                         "COALESCE(NULLIF(B.Rate, 0), 1)), 0) FROM %1 B "
                         "WHERE B.ImportLotNo = :GetId AND COALESCE(B.DelFlag, 'N') <> 'Y')"_s;
    // The documents whose lines count: their currencies, a document that
    // names none counting as one currency of its own.
    const QString documents =
        u"FROM ImHd H LEFT JOIN Misc M ON M.Id = H.Currency AND M.GroupCode = 'CURRENCY' "
        "WHERE H.ImportLotNo = :GetId AND "_s +
        QLatin1StringView(LiveDocument) +
        u" AND EXISTS (SELECT 1 FROM ImDt D INNER JOIN ImDuty Y ON Y.ID = D.ImDuty "
        "WHERE D.ImHd = H.ID)"_s;
    data::Query q(&db);
    q.setSql(u"SELECT (SELECT COALESCE(SUM(D.paidamount - COALESCE(D.taxamount, 0)), 0) "
             "FROM frmiscpddt D INNER JOIN frmiscpdhd H ON H.id = D.frmiscpdhd "
             "WHERE H.importlotno = :GetId AND COALESCE(H.delflag, 'N') <> 'Y') AS Payments, "_s +
             bill.arg(u"MrHd"_s) + u" AS Receipts, "_s + bill.arg(u"PcHd"_s) +
             u" AS Purchases, (SELECT COUNT(DISTINCT COALESCE(H.Currency, -1)) "_s + documents +
             u") AS Currencies, (SELECT MIN(M.Code) "_s + documents + u") AS CurrencyCode"_s);
    q.setParam(u"GetId"_s, lotId);
    q.open();
    LotFigures f;
    f.expense = r2(q.fieldByName(u"Payments"_s).asFloat() + q.fieldByName(u"Receipts"_s).asFloat() +
                   q.fieldByName(u"Purchases"_s).asFloat());
    const int currencies = q.fieldByName(u"Currencies"_s).asInteger();
    f.oneCurrency = currencies <= 1;
    if (currencies == 1)
        f.currencyCode = q.fieldByName(u"CurrencyCode"_s).asString();
    return f;
}

// Rounded shares rarely add up to the rounded whole: the difference goes to
// one product so that the column sum is the lot's figure to the satang.
void giveResidue(std::vector<ProductRow>& rows, double ImportCostRow::*column, double whole, std::size_t to) {
    double sum = 0;
    for (const ProductRow& p : rows)
        sum += p.row.*column;
    rows[to].row.*column = r2(rows[to].row.*column + r2(whole - sum));
}

// The lot's expenses spread over its products in proportion to their baht
// value; when the lot has no baht value at all, by quantity; when it has no
// quantity either, evenly.
void spreadExpense(std::vector<ProductRow>& rows, double expense) {
    double sumBaht = 0;
    double sumQuantity = 0;
    for (const ProductRow& p : rows) {
        sumBaht += p.row.baht;
        sumQuantity += p.row.quantity;
    }
    for (ProductRow& p : rows) {
        if (sumBaht != 0) {
            // The product's share of the lot in percent, unrounded, as the
            // cost sheet has always computed it.
            const double share = p.row.baht * 100 / sumBaht;
            p.row.expense = r2(expense * share / 100);
        } else if (sumQuantity != 0) {
            p.row.expense = r2(expense * p.row.quantity / sumQuantity);
        } else {
            p.row.expense = r2(expense / static_cast<double>(rows.size()));
        }
    }
}

// The product that takes the residues: the largest baht value, the first by
// code on a tie (the rows come ordered by code).
std::size_t residueTaker(const std::vector<ProductRow>& rows) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].row.baht > rows[best].row.baht)
            best = i;
    return best;
}

} // namespace

ImportCostSheet computeImportCost(data::Database& db, int lotId) {
    ImportCostSheet sheet;
    std::vector<ProductRow> rows = readProducts(db, lotId);
    if (rows.empty())
        return sheet;
    const LotFigures figures = readLotFigures(db, lotId);
    const bool oneCurrency = figures.oneCurrency;
    sheet.currencyCode = figures.currencyCode;
    sheet.expense = figures.expense;

    double lotDuty = 0;
    for (ProductRow& p : rows) {
        const double duty = p.duty;
        lotDuty += duty;
        // A product of quantity 0 has no price and no cost per unit.
        const double perUnit = p.row.quantity != 0 ? p.row.total / p.row.quantity : 0;
        p.row.price = r2(perUnit);
        p.row.total = r2(p.row.total);
        p.row.baht = r2(p.row.baht);
        p.row.duty = r2(duty);
    }
    const std::size_t taker = residueTaker(rows);
    giveResidue(rows, &ImportCostRow::duty, r2(lotDuty), taker);
    spreadExpense(rows, sheet.expense);
    giveResidue(rows, &ImportCostRow::expense, sheet.expense, taker);

    double sumTotal = 0;
    for (ProductRow& p : rows) {
        ImportCostRow& r = p.row;
        r.totalCost = r2(r.baht + r.duty + r.expense);
        r.cost = r.quantity != 0 ? r4(r.totalCost / r.quantity) : 0;
        sumTotal += r.total;
        sheet.sumBaht += r.baht;
        sheet.sumDuty += r.duty;
        sheet.sumExpense += r.expense;
        sheet.sumTotalCost += r.totalCost;
        sheet.rows.push_back(r);
    }
    if (oneCurrency)
        sheet.sumTotal = r2(sumTotal);
    sheet.sumBaht = r2(sheet.sumBaht);
    sheet.sumDuty = r2(sheet.sumDuty);
    sheet.sumExpense = r2(sheet.sumExpense);
    sheet.sumTotalCost = r2(sheet.sumTotalCost);
    return sheet;
}

} // namespace zelt::imports
