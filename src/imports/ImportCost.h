#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zelt::data {
class Database;
} // namespace zelt::data

namespace zelt::imports {

// One product of an import lot with what it cost landed in baht. Amounts are
// rounded to 2 decimals, Cost (per unit) to 4.
struct ImportCostRow {
    QString code;
    QString thaiName;
    double quantity = 0; // in the product's smallest unit
    double price = 0;    // foreign price per smallest unit
    double total = 0;    // foreign amount
    double baht = 0;     // the foreign amount at each document's rate
    double duty = 0;
    double expense = 0; // the product's share of the lot's expenses
    double totalCost = 0;
    double cost = 0; // per smallest unit
};

// The cost sheet of a lot: one row per product, ordered by code, with the
// column sums. Every column sum equals the lot's own total to the satang.
struct ImportCostSheet {
    std::vector<ImportCostRow> rows;
    // Empty when the lot's documents are in more than one currency (or none).
    QString currencyCode;
    // The foreign amounts added up; absent when they are in several currencies.
    std::optional<double> sumTotal;
    double sumBaht = 0;
    double sumDuty = 0;
    double sumExpense = 0;
    double sumTotalCost = 0;
    // The lot's import expenses in baht, net of VAT.
    double expense = 0;
};

// Reads the lot's import documents, duties and expense bills on the company
// connection and works out the landed cost. Nothing is written. A lot without
// import lines gives a sheet without rows.
ImportCostSheet computeImportCost(data::Database& db, int lotId);

} // namespace zelt::imports
