#pragma once

// The cost sheet of an import lot on paper: the report file
// "RP_ShowImportCost.frf" over the table CostTable.

#include "platform/report/Report.h"
#include "printing/DocumentReport.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

class QWidget;

namespace zelt::data {
class DataSet;
class MemoryTable;
} // namespace zelt::data

namespace zelt::printing {

// What the sheet's variables are made of.
struct CostSheetInfo {
    QString menuCaption; // the title; "รายงานต้นทุนการนำเข้า" when blank
    QString lotCode; // the import lot
    QString lotDescription;
    QString currencyCode; // the lot's currency; empty when several
};

// The report's variables: RPTITLE, CONDITION ("Import Lot No : code -
// description"), PNTDATESET (true) and CURRCODE, as values.
QHash<QString, QVariant> costSheetVariables(const CostSheetInfo& info);

// The report over the caller's table (read as "CostTable") from the file
// (RP_ShowImportCost.frf in the report folder when empty). ReportError when
// the file is missing or does not read.
report::Report costSheetReport(data::DataSet* costTable, const CostSheetInfo& info,
                               const ReportSources& sources, const QString& file = {});

// The cost sheet in the preview window, from which the user prints on the
// program's printer. A missing or faulty file is shown as a message.
void previewCostSheet(QWidget* parent, data::DataSet* costTable, const CostSheetInfo& info);

} // namespace zelt::printing
