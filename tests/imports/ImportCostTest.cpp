/*
 * Checks computeImportCost against landed-cost tables worked out by hand. Each case builds one new
 * lot with the fixture's helpers (documents, lines, duty rows, payments, bills), computes the
 * sheet, and compares every row in order and then the footers. Per row, baht is the foreign total
 * at its document's rate, totalCost is baht plus duty plus expense, and cost is totalCost per
 * unit. The cases cover rounding residues, cancelled records, zero quantities or values, and mixed
 * currencies.
 */
#include "ImportFixture.h"

#include "imports/ImportCost.h"

#include <functional>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

// The landed cost of a lot against tables worked out by hand, on both engines.

namespace zelt::test {
namespace {

// Price is total per unit and cost is totalCost per unit; both are 0 when the quantity is 0.
struct Row {
    const char* code;
    double quantity, price, total, baht, duty, expense, totalCost, cost;
};

struct Case {
    const char* name;
    std::function<void(int lot)> build;
    std::vector<Row> rows;
    QString currency;
    std::optional<double> sumTotal;
    double expense; // the lot's expenses in baht
    double duty;    // the lot's duties of live documents
};

class ImportCost : public ImportFixture {};

TEST_F(ImportCost, CostSheetsMatchHandWorkedTables) {
    const int usd = currency(u"USD"_s);
    const int eur = currency(u"EUR"_s);
    const int a = product(u"A"_s);
    const int b = product(u"B"_s);
    const int c = product(u"C"_s);
    // A duty row id used for lines whose duty class names no row.
    constexpr int noDutyRow = 999999;

    const Case cases[] = {
        {"worked example",
         [&](int lot) {
             const int d = document(lot, usd, 35);
             line(d, a, duty(d, 3500), 100, 1000);
             line(d, b, duty(d, 1000), 50, 500);
             payment(lot, 5600, 350);
         },
         {{"A", 100, 10, 1000, 35000, 3500, 3500, 42000, 420},
          {"B", 50, 10, 500, 17500, 1000, 1750, 20250, 405}},
         u"USD"_s,
         1500,
         5250,
         4500},
        {"two rates: each line at its own document's rate, the price the average",
         [&](int lot) {
             const int d1 = document(lot, usd, 35);
             line(d1, a, duty(d1, 70), 10, 100);
             const int d2 = document(lot, usd, 36.5);
             line(d2, a, duty(d2, 30), 10, 100);
             payment(lot, 710, 0);
         },
         {{"A", 20, 10, 200, 7150, 100, 710, 7960, 398}},
         u"USD"_s,
         200,
         710,
         100},
        {"no expenses (cancelled ones do not count); one duty row spread by amount",
         [&](int lot) {
             const int d = document(lot, usd, 30);
             const int y = duty(d, 150);
             line(d, a, y, 3, 30);
             line(d, b, y, 7, 70);
             payment(lot, 999, 0, u"Y"_s);
             bill(u"PcHd"_s, lot, 999, 0, 1, u"Y"_s);
         },
         {{"A", 3, 10, 30, 900, 45, 0, 945, 315}, {"B", 7, 10, 70, 2100, 105, 0, 2205, 315}},
         u"USD"_s,
         100,
         0,
         150},
        {"residue of equal shares to the first by code",
         [&](int lot) {
             const int d = document(lot, usd, 1);
             const int y = duty(d, 100);
             line(d, a, y, 1, 10);
             line(d, b, y, 1, 10);
             line(d, c, y, 1, 10);
             payment(lot, 100, 0);
         },
         {{"A", 1, 10, 10, 10, 33.34, 33.34, 76.68, 76.68},
          {"B", 1, 10, 10, 10, 33.33, 33.33, 76.66, 76.66},
          {"C", 1, 10, 10, 10, 33.33, 33.33, 76.66, 76.66}},
         u"USD"_s,
         30,
         100,
         100},
        {"residue, also below, to the largest baht value",
         [&](int lot) {
             const int d = document(lot, usd, 1);
             const int y = duty(d, 0);
             line(d, a, y, 1, 10);
             line(d, b, y, 1, 20);
             line(d, c, y, 1, 10);
             payment(lot, 0.1, 0);
         },
         {{"A", 1, 10, 10, 10, 0, 0.03, 10.03, 10.03},
          {"B", 1, 20, 20, 20, 0, 0.04, 20.04, 20.04},
          {"C", 1, 10, 10, 10, 0, 0.03, 10.03, 10.03}},
         u"USD"_s,
         40,
         0.1,
         0},
        {"cancelled document: no quantity, value, duty or currency",
         [&](int lot) {
             const int d = document(lot, usd, 10);
             line(d, a, duty(d, 100), 5, 50);
             const int x = document(lot, eur, 40, u"Y"_s);
             const int y = duty(x, 500);
             line(x, a, y, 5, 50);
             line(x, b, y, 1, 10);
         },
         {{"A", 5, 10, 50, 500, 100, 0, 600, 120}},
         u"USD"_s,
         50,
         0,
         100},
        {"zero quantity: price and cost 0",
         [&](int lot) {
             const int d = document(lot, usd, 1);
             const int y = duty(d, 0);
             line(d, a, y, 10, 100);
             line(d, b, y, 0, 20);
             payment(lot, 12, 0);
         },
         {{"A", 10, 10, 100, 100, 0, 10, 110, 11}, {"B", 0, 0, 20, 20, 0, 2, 22, 0}},
         u"USD"_s,
         120,
         12,
         0},
        {"zero baht total: expenses by quantity",
         [&](int lot) {
             const int d = document(lot, usd, 35);
             const int y = duty(d, 0);
             line(d, a, y, 1, 0);
             line(d, b, y, 3, 0);
             payment(lot, 100, 0);
         },
         {{"A", 1, 0, 0, 0, 0, 25, 25, 25}, {"B", 3, 0, 0, 0, 0, 75, 75, 25}},
         u"USD"_s,
         0,
         100,
         0},
        {"expense bills at their rate, net of VAT",
         [&](int lot) {
             const int d = document(lot, usd, 35);
             line(d, a, duty(d, 0), 10, 100);
             bill(u"MrHd"_s, lot, 107, 7, 35);
             bill(u"PcHd"_s, lot, 214, 14, QVariant());
             bill(u"MrHd"_s, lot, 1000, 0, 1, u"Y"_s);
         },
         {{"A", 10, 10, 100, 3500, 0, 3700, 7200, 720}},
         u"USD"_s,
         100,
         3700,
         0},
        {"a line whose duty class names no row is left out",
         [&](int lot) {
             const int d = document(lot, usd, 2);
             line(d, a, duty(d, 40), 4, 40);
             line(d, a, noDutyRow, 6, 60);
             line(d, b, noDutyRow, 1, 10);
         },
         {{"A", 4, 10, 40, 80, 40, 0, 120, 30}},
         u"USD"_s,
         40,
         0,
         40},
        {"two units of one product counted in pieces",
         [&](int lot) {
             const int d = document(lot, usd, 2);
             const int y = duty(d, 0);
             line(d, a, y, 2, 240, 12);
             line(d, a, y, 6, 60, 1);
         },
         {{"A", 30, 10, 300, 600, 0, 0, 600, 20}},
         u"USD"_s,
         300,
         0,
         0},
        {"two currencies: no currency, no foreign sum",
         [&](int lot) {
             const int d1 = document(lot, usd, 35);
             line(d1, a, duty(d1, 0), 1, 10);
             const int d2 = document(lot, eur, 40);
             line(d2, a, duty(d2, 0), 1, 10);
         },
         {{"A", 2, 10, 20, 750, 0, 0, 750, 375}},
         QString(),
         std::nullopt,
         0,
         0},
        {"a lot without import lines has no rows",
         [&](int lot) { payment(lot, 50, 0); },
         {},
         QString(),
         std::nullopt,
         0,
         0},
    };

    int lotNo = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case gets its own lot, coded L1, L2 and so on, so cases never see each other's
        // records.
        const int lotId = lot(u"L%1"_s.arg(++lotNo));
        k.build(lotId);
        const imports::ImportCostSheet sheet = imports::computeImportCost(*db, lotId);

        // An ASSERT in the test body ends the whole test, so the remaining cases do not run after
        // a size mismatch.
        ASSERT_EQ(sheet.rows.size(), k.rows.size());
        double baht = 0, duty = 0, expense = 0, totalCost = 0;
        for (std::size_t i = 0; i < k.rows.size(); ++i) {
            const Row& want = k.rows[i];
            const imports::ImportCostRow& got = sheet.rows[i];
            SCOPED_TRACE(want.code);
            EXPECT_EQ(got.code, QLatin1StringView(want.code));
            // Expects the Thai name formed from the product code.
            EXPECT_EQ(got.thaiName, u"สินค้า "_s + QLatin1StringView(want.code));
            EXPECT_DOUBLE_EQ(got.quantity, want.quantity);
            EXPECT_DOUBLE_EQ(got.price, want.price);
            EXPECT_DOUBLE_EQ(got.total, want.total);
            EXPECT_DOUBLE_EQ(got.baht, want.baht);
            EXPECT_DOUBLE_EQ(got.duty, want.duty);
            EXPECT_DOUBLE_EQ(got.expense, want.expense);
            EXPECT_DOUBLE_EQ(got.totalCost, want.totalCost);
            EXPECT_DOUBLE_EQ(got.cost, want.cost);
            baht += got.baht;
            duty += got.duty;
            expense += got.expense;
            totalCost += got.totalCost;
        }
        EXPECT_EQ(sheet.currencyCode, k.currency);
        EXPECT_EQ(sheet.sumTotal.has_value(), k.sumTotal.has_value());
        if (k.sumTotal && sheet.sumTotal) {
            EXPECT_DOUBLE_EQ(*sheet.sumTotal, *k.sumTotal);
        }
        // Each footer is its column's sum and the lot's own figure to the satang.
        EXPECT_NEAR(sheet.sumBaht, baht, 1e-6);
        EXPECT_NEAR(sheet.sumDuty, duty, 1e-6);
        EXPECT_NEAR(sheet.sumExpense, expense, 1e-6);
        EXPECT_NEAR(sheet.sumTotalCost, totalCost, 1e-6);
        // The duty footer must equal the lot's duty in every case. The expense footer is checked
        // only when there are rows, since the lot without lines has a payment but no row to carry
        // it.
        EXPECT_NEAR(sheet.sumDuty, k.duty, 1e-6);
        if (!k.rows.empty()) {
            EXPECT_NEAR(sheet.sumExpense, k.expense, 1e-6);
        }
    }
}

} // namespace
} // namespace zelt::test
