#pragma once

#include "imports/ImportCost.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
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
// The columns, their titles naming the lot's currency.
QVector<CostColumn> costColumns(const QString& currencyCode);

// The table the report prints (CostTable): its fields declared and one row
// per product of the sheet.
void fillCostTable(data::MemoryTable& table, const ImportCostSheet& sheet);

// The sums under the columns, "#,##0.00", by field; none under the cost per
// unit, nor under the foreign total when the lot mixes currencies.
QHash<QString, QString> costFooters(const ImportCostSheet& sheet);

// The report's variables: its title (the menu entry's caption, or the
// report's own), the lot, the print-date flag and the currency. Values, not
// expression text: a lot description with an apostrophe prints as typed.
QVariantMap costSheetVariables(const QString& menuCaption, const QString& lotCode,
                               const QString& lotDescription, const QString& currencyCode);

} // namespace zelt::imports
