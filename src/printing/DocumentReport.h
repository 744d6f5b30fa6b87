#pragma once

// What every report of the program is given: the company connection its
// queries run on, the company row as the data set QCompany, and the
// program's report functions.

#include "platform/report/Report.h"
#include "printing/ReportFunctions.h"

#include <QHash>
#include <QVariant>

#include <memory>

namespace zelt::data {
class DataSet;
class Database;
class MemoryTable;
} // namespace zelt::data

namespace zelt::shell {
class TDM;
} // namespace zelt::shell

namespace zelt::printing {

struct ReportSources {
    data::Database* db = nullptr;     // the company connection
    data::DataSet* company = nullptr; // offered as QCompany; see reportCompany
    QuantityTexts quantities;         // the quantity functions; none when empty
};

// The company row for reports: every column of the row the configuration
// module reads except the password.
std::unique_ptr<data::MemoryTable> reportCompany(const data::DataSet& company);

// The quantity texts of the company data module.
QuantityTexts quantityTextsOf(shell::TDM& dm);

// The sources of the program's own run: the company module's connection
// and quantity texts (shell::DM) and the configuration module's company row
// (shell::DMConfig), copied without its password into *company.
ReportSources programSources(std::unique_ptr<data::MemoryTable>& company);

// Gives a report the sources and variables (values, never expression text).
void giveSources(report::Report& report, const ReportSources& sources,
                 const QHash<QString, QVariant>& variables = {});

// Reads a report file and gives it the sources and variables.
// ReportError when the file does not parse.
report::Report loadReport(const QString& path, const ReportSources& sources,
                          const QHash<QString, QVariant>& variables = {});

} // namespace zelt::printing
