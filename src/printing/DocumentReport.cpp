/*
 * Assembles what every report receives. reportCompany copies the current company row, minus any
 * Password column, into a one-row memory table named QCompany. quantityTextsOf wraps the data
 * module's quantity formatters, and programSources gathers both from the program's global modules.
 * loadReport and giveSources then attach the connection, QCompany, the functions and the variables
 * to a report.
 */
#include "printing/DocumentReport.h"

#include "platform/data/MemoryTable.h"
#include "platform/data/Query.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

namespace zelt::printing {

using namespace Qt::Literals::StringLiterals;

std::unique_ptr<data::MemoryTable> reportCompany(const data::DataSet& company) {
    auto t = std::make_unique<data::MemoryTable>(u"QCompany"_s);
    // The source column index of each copied field, because skipping Password shifts positions:
    // fields A, Password, B give columns {0, 2}.
    QVector<int> columns;
    for (int i = 0; i < company.fieldCount(); ++i) {
        const data::FieldDef& f = company.fieldDef(i);
        // The company's password opens its databases in the suite's other
        // programs: a report file, which anyone may edit, never sees it.
        if (f.name.compare(u"Password"_s, Qt::CaseInsensitive) == 0)
            continue;
        t->addField(f.name, f.kind);
        columns << i;
    }
    t->open();
    // With an inactive source or no current row, the table stays open but empty, so QCompany
    // offers no record.
    if (company.isActive() && company.recNo() >= 0) {
        t->append();
        for (int i = 0; i < columns.size(); ++i)
            t->field(i).setValue(company.cell(company.recNo(), columns[i]));
        t->post();
        t->first();
    }
    return t;
}

QuantityTexts quantityTextsOf(shell::TDM& dm) {
    // Each lambda keeps a reference to dm, which must outlive the texts and every report given
    // them.
    return {[&dm](int unitId, double qty) { return dm.FormatQtyInUnits(unitId, qty); },
            [&dm](int unitId, int part, double qty) { return dm.FormatQtyPart(unitId, part, qty); },
            [&dm](int unitId, double qty) { return dm.FormatQtyStockUnit(unitId, qty); }};
}

ReportSources programSources(std::unique_ptr<data::MemoryTable>& company) {
    ReportSources sources;
    // Either global module may be absent; its sources then stay null or empty, and company is left
    // as it was.
    if (shell::DMConfig && shell::DMConfig->QCompany->isActive()) {
        company = reportCompany(*shell::DMConfig->QCompany);
        sources.company = company.get();
    }
    if (shell::DM) {
        sources.db = shell::DM->DMdata;
        sources.quantities = quantityTextsOf(*shell::DM);
    }
    return sources;
}

report::Report loadReport(const QString& path, const ReportSources& sources,
                          const QHash<QString, QVariant>& variables) {
    report::Report r = report::Report::fromFile(path);
    giveSources(r, sources, variables);
    return r;
}

void giveSources(report::Report& r, const ReportSources& sources, const QHash<QString, QVariant>& variables) {
    r.setDatabase(sources.db);
    if (sources.company)
        r.setDataSet(u"QCompany"_s, sources.company);
    r.setUserFunction(reportFunctions(sources.quantities));
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        r.setVariable(it.key(), it.value());
}

} // namespace zelt::printing
