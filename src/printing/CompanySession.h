#pragma once

#include "printing/DocumentReport.h"

#include <QString>

#include <memory>

namespace zelt::data {
class MemoryTable;
} // namespace zelt::data

namespace zelt::shell {
class TDM;
class TDMConfig;
} // namespace zelt::shell

namespace zelt::printing {

// A company opened for printing outside the program's own run (zelt-print,
// the print-form library): the configuration module and the company data
// module, set up as start-up sets them up, for the company database named
// as on the command line. The servers come from "Server.Dat" in workDir
// (the current folder when empty), with the program's defaults.
class CompanySession {
public:
    // ProgramEnd (shell) when the configuration database does not list the
    // company, DatabaseError when a database cannot be opened.
    explicit CompanySession(const QString& databaseName, const QString& workDir = {});
    ~CompanySession();
    CompanySession(const CompanySession&) = delete;
    CompanySession& operator=(const CompanySession&) = delete;

    shell::TDMConfig& config() { return *config_; }
    shell::TDM& dm() { return *dm_; }
    // The connection, the company row and the quantity texts for reports.
    ReportSources sources();

private:
    std::unique_ptr<shell::TDMConfig> config_;
    std::unique_ptr<shell::TDM> dm_;
    std::unique_ptr<data::MemoryTable> company_;
};

} // namespace zelt::printing
