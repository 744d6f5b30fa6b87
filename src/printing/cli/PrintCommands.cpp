/*
 * Carries out zelt-print's two commands on a company session opened for each call, and turns each
 * failure it expects into a Failure with an exit status and a message. printDocument reads the
 * print code's forms, takes the year from the stored document where the print code names one, runs
 * the form's procedure and writes the report to PDF. printCostSheet finds the import lot, computes
 * its cost sheet and writes it either as CSV or as PDF through the cost-sheet report. The session
 * is held by a unique_ptr local to each command and closes when it returns or throws.
 */
#include "printing/cli/PrintCommands.h"

#include "imports/CostSheetView.h"
#include "imports/ImportCost.h"
#include "platform/data/DataError.h"
#include "platform/data/Database.h"
#include "platform/data/MemoryTable.h"
#include "platform/data/Query.h"
#include "platform/report/Output.h"
#include "platform/report/ReportError.h"
#include "printing/CompanySession.h"
#include "printing/CostSheetReport.h"
#include "printing/PrintForms.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QFileInfo>
#include <QSaveFile>

#include <memory>

namespace zelt::printing::cli {

using namespace Qt::Literals::StringLiterals;

namespace {

std::unique_ptr<CompanySession> open(const QString& company) {
    try {
        return std::make_unique<CompanySession>(company);
    } catch (const shell::ProgramEnd&) {
        // The configuration module has said so ("Not Found Database : ...").
        throw Failure{kExitNoCompany, {}};
    } catch (const data::DatabaseError& e) {
        // A database that cannot be opened exits with kExitUsage and the database's message.
        throw Failure{kExitUsage, e.message()};
    }
}

QString existingFile(const QString& path) {
    // Checked before loading, so a missing file exits with kExitReport and names its path.
    if (!QFileInfo::exists(path))
        throw Failure{kExitReport, u"the report file %1 does not exist"_s.arg(path)};
    return path;
}

void writePdf(report::Report& r, const QString& file) {
    try {
        report::exportPdf(r.prepare(), file);
    } catch (const report::ReportError& e) {
        throw Failure{kExitReport, e.text()};
    }
}

// An amount as a script reads it: its decimals, no separators, and no sign
// on a value that rounds to nothing.
QString number(double value, int decimals) {
    const QString text = QString::number(value, 'f', decimals);
    // -0.001 with 2 decimals prints as "-0.00", which matches and becomes "0.00"; "-0.01" keeps
    // its sign.
    return text == u'-' + QString::number(0.0, 'f', decimals) ? text.mid(1) : text;
}

} // namespace

void printDocument(const DocumentJob& job) {
    std::unique_ptr<CompanySession> session = open(job.company);
    data::Database& db = *session->dm().DMdata;
    const QVector<SystemFormRow> forms = readSystemForms(db, job.printCode);
    // With --form given, a print code that registers no form still prints.
    if (forms.isEmpty() && job.form.isEmpty())
        throw Failure{kExitNotFound,
                      u"no report form is registered for the print code %1"_s.arg(job.printCode)};

    // The current year is used when the print code names no stored document.
    int docYear = QDate::currentDate().year();
    if (const auto document = storedDocumentOf(job.printCode)) {
        const std::optional<QDate> date = findDocumentDate(db, *document, job.docNo);
        // A print code with a stored document but no document of that number stops with
        // kExitNotFound before any file is checked.
        if (!date)
            throw Failure{kExitNotFound, u"there is no document %1 of the print code %2"_s.arg(
                                             job.docNo.trimmed(), job.printCode)};
        docYear = date->year();
    }

    // forms.first() is only reached when forms is not empty, because an empty form option with no
    // forms has already thrown.
    const QString path = existingFile(reportFilePath(job.form.isEmpty() ? forms.first().frfName : job.form));
    try {
        // The program prepares the report's data with the form's procedure
        // before the report runs; a given file runs as it is.
        if (job.form.isEmpty() && !forms.first().spName.trimmed().isEmpty())
            runFormProcedure(db, forms.first().spName, job.docNo, docYear, forms.first().docCode);
        // UserCode is passed empty because there is no signed-in user.
        report::Report r = loadReport(path, session->sources(),
                                      {{u"DocNo"_s, job.docNo.trimmed()}, {u"UserCode"_s, QString()}});
        writePdf(r, job.pdf);
    } catch (const PrintError& e) {
        throw Failure{kExitReport, e.message()};
    } catch (const report::ReportError& e) {
        throw Failure{kExitReport, e.text()};
    }
}

void printCostSheet(const CostSheetJob& job) {
    std::unique_ptr<CompanySession> session = open(job.company);
    data::Query lot(session->dm().DMdata);
    lot.setSql(u"SELECT Id, Code, Description FROM ImportLotNo WHERE Code = :Code"_s);
    // Only the given code is trimmed; the stored Code must match it exactly.
    lot.setParam(u"Code"_s, job.lotCode.trimmed());
    lot.open();
    if (lot.isEmpty())
        throw Failure{kExitNotFound, u"there is no import lot %1"_s.arg(job.lotCode.trimmed())};
    const imports::ImportCostSheet sheet =
        imports::computeImportCost(*session->dm().DMdata, lot.field(u"Id"_s).asInteger());

    // CSV is chosen whenever a CSV file is given, and the PDF is then not written.
    if (!job.csv.isEmpty()) {
        QSaveFile file(job.csv);
        const QByteArray csv = costSheetCsv(sheet);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves any earlier file as it was.
        if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
            throw Failure{kExitReport, u"%1 cannot be written: %2"_s.arg(job.csv, file.errorString())};
        return;
    }
    // The table is owned here and handed on as a raw pointer, so it lives until after the PDF is
    // written.
    auto table = std::make_unique<data::MemoryTable>(u"CostTable"_s);
    imports::fillCostTable(*table, sheet);
    const CostSheetInfo info{{},
                             lot.field(u"Code"_s).asString().trimmed(),
                             lot.field(u"Description"_s).asString().trimmed(),
                             sheet.currencyCode};
    try {
        report::Report r = costSheetReport(table.get(), info, session->sources(), job.form);
        writePdf(r, job.pdf);
    } catch (const report::ReportError& e) {
        throw Failure{kExitReport, e.text()};
    }
}

QByteArray costSheetCsv(const imports::ImportCostSheet& sheet) {
    QString out = u"Code,ThaiName,Quantity,Price,Total,Baht,Duty,Expense,TotalCost,Cost\n"_s;
    for (const imports::ImportCostRow& r : sheet.rows) {
        const QStringList fields{report::csvField(r.code), report::csvField(r.thaiName),
                                 number(r.quantity, 2),    number(r.price, 2),
                                 number(r.total, 2),       number(r.baht, 2),
                                 number(r.duty, 2),        number(r.expense, 2),
                                 number(r.totalCost, 2),   number(r.cost, 4)};
        // Codes and names go through csvField; the numbers need no quoting because they carry no
        // separators.
        out += fields.join(u',') + u'\n';
    }
    return out.toUtf8();
}

} // namespace zelt::printing::cli
