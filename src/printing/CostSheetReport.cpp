/*
 * Builds and previews the import-lot cost sheet. costSheetVariables turns the lot details into
 * report variables. costSheetReport checks that the form file exists, loads it with the shared
 * sources and binds the caller's table as CostTable. previewCostSheet runs that report over the
 * program's own sources in a preview window and shows any report error as a message.
 */
#include "printing/CostSheetReport.h"

#include "platform/data/MemoryTable.h"
#include "platform/report/Preview.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Modal.h"
#include "printing/PrintForms.h"
#include "printing/Printer.h"

#include <QFileInfo>

namespace zelt::printing {

using namespace Qt::Literals::StringLiterals;

QHash<QString, QVariant> costSheetVariables(const CostSheetInfo& info) {
    const QString title = info.menuCaption.trimmed();
    return {
        {u"RPTITLE"_s, title.isEmpty() ? u"รายงานต้นทุนการนำเข้า"_s : title},
        {u"CONDITION"_s, (u"Import Lot No : "_s + info.lotCode + u" - "_s + info.lotDescription).trimmed()},
        {u"PNTDATESET"_s, true},
        {u"CURRCODE"_s, info.currencyCode}};
}

report::Report costSheetReport(data::DataSet* costTable, const CostSheetInfo& info,
                               const ReportSources& sources, const QString& file) {
    const QString path = reportFilePath(file.isEmpty() ? u"RP_ShowImportCost.frf"_s : file);
    if (!QFileInfo::exists(path))
        throw report::ReportError(path, {}, 0, 0, missingFormMessage());
    report::Report r = loadReport(path, sources, costSheetVariables(info));
    r.setDataSet(u"CostTable"_s, costTable);
    return r;
}

void previewCostSheet(QWidget* parent, data::DataSet* costTable, const CostSheetInfo& info) {
    // Owns the password-free company copy the sources point into; it is declared outside the try
    // so it outlives the report and its preview.
    std::unique_ptr<data::MemoryTable> company;
    try {
        report::Report r = costSheetReport(costTable, info, programSources(company));
        report::ReportPreview preview(r.prepare(), true, &programPrinter(), parent);
        ui::execDialog(preview);
    } catch (const report::ReportError& e) {
        ui::showError(e.text(), parent);
    }
}

} // namespace zelt::printing
