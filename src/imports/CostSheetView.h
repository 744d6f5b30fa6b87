#pragma once

#include "imports/ImportCost.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace zelt::data {
class MemoryTable;
} // namespace zelt::data

namespace zelt::imports {

// What the cost sheet window and its printed report show of a computed
// sheet, without a window.

// A column of the cost grid: field, width in characters, title.
struct CostColumn {
    QString field;
    int width = 10;
    QString title;
};
// The columns, their titles naming the lot's currency; English titles for a
// user whose language is not Thai.
QVector<CostColumn> costColumns(const QString& currencyCode, bool english = false);

// The table the cost sheet shows and its report prints (CostTable): its
// fields declared (Code, ThaiName, then the numbers Quantity, Price, Total,
// Baht, Duty, Expense, TotalCost, Cost) and one row per product of the
// sheet, on its first row.
void fillCostTable(data::MemoryTable& table, const ImportCostSheet& sheet);

// The sums under the columns, "#,##0.00", by field; none under the cost per
// unit, nor under the foreign total when the lot mixes currencies.
QHash<QString, QString> costFooters(const ImportCostSheet& sheet);

} // namespace zelt::imports
