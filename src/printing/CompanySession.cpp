/*
 * Sets up one company for printing outside the program's run: the constructor fills the
 * configuration and data modules, opens the connection and keeps a password-free copy of the
 * company row, which sources() hands to reports.
 */
#include "printing/CompanySession.h"

#include "platform/data/Database.h"
#include "platform/data/MemoryTable.h"
#include "platform/data/Query.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QDir>

namespace zelt::printing {

CompanySession::CompanySession(const QString& databaseName, const QString& workDir)
    : config_(std::make_unique<shell::TDMConfig>())
    , dm_(std::make_unique<shell::TDM>()) {
    config_->WorkDir = workDir.isEmpty() ? QDir::currentPath() : workDir;
    dm_->setCommandLineDatabase(databaseName);
    config_->GetCompanyConfig(databaseName);
    dm_->DMdata->open();
    company_ = reportCompany(*config_->QCompany);
}

CompanySession::~CompanySession() {
    // The company module asks the configuration module for its server: it
    // goes first.
    dm_.reset();
    config_.reset();
}

ReportSources CompanySession::sources() {
    // The quantity texts hold a reference to *dm_, so they and any report using them are only
    // usable while this session lives.
    return {dm_->DMdata, company_.get(), quantityTextsOf(*dm_)};
}

} // namespace zelt::printing
