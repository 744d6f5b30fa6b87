#pragma once

#include <QVariantMap>

class QWidget;

namespace zelt::data {
class DataSet;
} // namespace zelt::data

namespace zelt::imports {

// The report file of the cost sheet.
inline constexpr const char* kCostSheetReport = "RP_ShowImportCost.frf";

// Prepares the cost sheet report over the table with the variables and shows
// it in the preview, from which the user prints. A report file that is
// missing or does not prepare is told to the user; nothing is printed.
void printCostSheet(QWidget* parent, data::DataSet& costTable, const QVariantMap& variables);

} // namespace zelt::imports
