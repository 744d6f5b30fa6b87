/*
 * Sets up the configuration-database connection with its queries and stored procedures, and hooks
 * into every connect so that the server comes from "Server.Dat" and older schemas get the columns
 * the queries read. At start-up, GetCompanyConfig and CheckRight fill the run context from the
 * company name and the menu and user ids. Forms then read those fields, or the global DMConfig.
 * LogError and SendErrorMail report failures: the first writes through the same connection, and
 * the second uses the mail settings of SupportSettings.
 */
#include "shell/Dm_Config.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/net/Smtp.h"
#include "platform/ui/Modal.h"
#include "server/Databases.h"
#include "server/Procedures.h"
#include "shell/Helpers.h"
#include "shell/SystemInfo.h"

#include <QDir>

namespace zelt::shell {

TDMConfig* DMConfig = nullptr;

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Trims first, so "Y " counts as granted. A null variant gives an empty string and so false, as
// does any value other than Y.
bool granted(const QVariant& flag) {
    return flag.toString().trimmed() == QLatin1String("Y");
}

// The company's settings row; the company is found by the name of the
// database the program was started on.
const char* const kCompanyConfigSql =
    "SELECT CC.*, D.DatabaseName, D.Description, D.YearNo, C.Code, C.NameThai, C.NameEng, C.RunYear, "
    "M.Command AS PosMenuCommand, M.MenuOption AS PosMenuOption "
    "FROM CompanyConfig CC "
    "JOIN DatabaseList D ON (D.Company = CC.Company) "
    "JOIN Company C ON (C.Id = CC.Company) "
    "LEFT JOIN Menu M ON (M.Id = CC.DefaultPosMenuId) "
    "WHERE D.DatabaseName = :DatabaseName";

// The COALESCE calls give TaxBranchHead 'N' and TaxBranchCode '' for a null, so readers of
// QCompany need no null check on these two columns.
const char* const kCompanySql =
    "SELECT C.Id, C.Code, C.Password, C.NameThai, C.NameEng, C.ShortName, "
    "C.Address1, C.Address2, C.Address3, C.Address4, C.Province, C.Zip, C.Telephone, C.Fax, C.Email, "
    "C.Logo, C.TaxNo, C.RunYear, C.FundName, "
    "COALESCE(C.TaxBranchHead, 'N') AS TaxBranchHead, COALESCE(C.TaxBranchCode, '') AS TaxBranchCode, "
    "C.TaxBranchName "
    "FROM Company C JOIN DatabaseList D ON (D.Company = C.Id) "
    "WHERE D.DatabaseName = :DatabaseName";

// Reads UserSeeImport and UserSeeCost, which DmCfgAfterConnect adds when they are missing. Without
// that step this select would fail on an older configuration database.
const char* const kUserSql =
    "SELECT fullname, languageno, EditSalePrice, Approve_Quo, Approve_SO, Approve_IV, Approve_PO, "
    "Approved_PORQ, ApproveTranWH, ApproveTranBranch, ApproveWorkOrder, CanSeeCost, CanSeeSalePrice, "
    "CanModifyCusSale, Approve_PreIs, ApproveCustomerDropUse, ApproveCustomerDropCredit, CanModifyCredit, "
    "CanSetProductBlock, CanSetProductMinus, CanSaleCreditOnReturnCheque, UserSeeImport, UserSeeCost "
    "FROM username WHERE id = :uid";

} // namespace

// The SQL texts and the connect hooks are all set here, before anything can open or connect.
TDMConfig::TDMConfig(QObject* parent)
    : QObject(parent)
    , DmCfg(new data::Database(s("DmCfg"), this))
    , QCompanyConfig(new data::Query(DmCfg, s("QCompanyConfig"), this))
    , QCompany(new data::Query(DmCfg, s("QCompany"), this))
    , QSoftware(new data::Query(DmCfg, s("QSoftware"), this))
    , QUserName(new data::Query(DmCfg, s("QUserName"), this))
    , SpMenuCaption(new data::StoredProc(DmCfg, s("MENUCAPTION"), s("SpMenuCaption"), this))
    , SpAddErrorLog(new data::StoredProc(DmCfg, s("AddErrorLog"), s("SpAddErrorLog"), this))
    , Support(SupportSettings::fromEnvironment()) {
    setObjectName(s("DMConfig"));
    DmCfg->setObjectName(s("DmCfg"));
    server::registerServerProcedures();

    QCompanyConfig->setSql(s(kCompanyConfigSql));
    QCompany->setSql(s(kCompanySql));
    QSoftware->setSql(s("select * from softwareconfig"));
    QUserName->setSql(s(kUserSql));

    // The hooks capture this, so they run on every connect of DmCfg for as long as this object
    // lives.
    DmCfg->beforeConnect = [this](data::Database& db) { DmCfgBeforeConnect(db); };
    DmCfg->afterConnect = [this](data::Database& db) { DmCfgAfterConnect(db); };

    // Only the first instance becomes the global one. A second instance leaves DMConfig pointing
    // at the first.
    if (!DMConfig)
        DMConfig = this;
}

TDMConfig::~TDMConfig() {
    if (DMConfig == this)
        DMConfig = nullptr;
}

QString TDMConfig::ReadServerName() const {
    return data::ServerSpec::readServerName(WorkDir);
}

data::ServerSpec TDMConfig::Server() const {
    return data::ServerSpec::fromWorkDir(WorkDir, Support.defaultServer);
}

void TDMConfig::DmCfgBeforeConnect(data::Database& db) {
    // Server() reads WorkDir on each call, so a changed WorkDir or "Server.Dat" takes effect at
    // the next connect.
    const data::ServerSpec server = Server();
    db.setServer(server);
    db.setDatabaseName(server::configDatabaseName(server));
}

void TDMConfig::DmCfgAfterConnect(data::Database& db) {
    // Statement by statement, each committed on its own.
    db.addColumnIfMissing(s("Menu"), s("Version"), data::ColType::Int, 0);
    // Only touches rows without a Version, so running it again on each connect changes nothing
    // once they are marked.
    db.execute(s("UPDATE Menu SET Version = 3 WHERE Version IS NULL AND Command IS NOT NULL"));
    db.addColumnIfMissing(s("UserName"), s("UserSeeImport"), data::ColType::Flag, 1);
    db.addColumnIfMissing(s("UserName"), s("UserSeeCost"), data::ColType::Flag, 1);
    // Closing before opening makes QSoftware read softwareconfig again through the new connection.
    QSoftware->close();
    QSoftware->open();
}

void TDMConfig::GetCompanyConfig(const QString& databaseName) {
    // The name as the menu program passes it, a typed text: "DEMO " is DEMO.
    const QString name = TrimTrailing(databaseName).toUpper();
    CompanyCode = name;
    // Compares after trimming and upper-casing, so "kov " gives "KOV" and true. Any other name
    // gives false.
    PlainQtyFormat = name == QLatin1String("KOV") || name == QLatin1String("WEZ");

    QCompanyConfig->close();
    QCompanyConfig->setParam(s("DatabaseName"), name);
    QCompanyConfig->open();
    // QCompany is not opened when the name is unknown. The throw leaves it as it was.
    if (QCompanyConfig->isEmpty()) {
        const QString text = s("Not Found Database : ") + name;
        ui::showMessage(text);
        throw ProgramEnd(kExitCompanyNotFound, text);
    }
    CompanyNameThai = QCompanyConfig->field(s("NameThai")).asString();

    QCompany->close();
    QCompany->setParam(s("DatabaseName"), name);
    QCompany->open();
    // After a connect, DmCfgAfterConnect has usually opened QSoftware already. This open only
    // covers the case where it is still closed.
    if (!QSoftware->isActive())
        QSoftware->open();
}

void TDMConfig::CheckRight(int menuId, int userId) {
    SpMenuCaption->setParam(s("@MENUID"), menuId);
    SpMenuCaption->setParam(s("@USERID"), userId);
    SpMenuCaption->execProc();
    // The caption is trimmed but the user code is kept as returned.
    MenuCaption = SpMenuCaption->param(s("@CAPTION")).toString().trimmed();
    UserCode = SpMenuCaption->param(s("@USERCODE")).toString();
    AccessRight = granted(SpMenuCaption->param(s("@ACCESS_R")));
    AddRight = granted(SpMenuCaption->param(s("@ADD_R")));
    ModifyRight = granted(SpMenuCaption->param(s("@MODIFY_R")));
    DeleteRight = granted(SpMenuCaption->param(s("@DELETE_R")));

    QUserName->close();
    QUserName->setParam(s("uid"), userId);
    QUserName->open();
    // With no user row, every flag read from QUserName is false. ThaiLanguage is then false too,
    // so the English texts are chosen.
    const bool found = !QUserName->isEmpty();
    // Thai only when languageno is present and exactly 1. For example, a null or 2 gives English.
    ThaiLanguage = found && !QUserName->field(s("languageno")).isNull() &&
                   QUserName->field(s("languageno")).asInteger() == 1;
    Approve_PO = found && granted(QUserName->value(s("Approve_PO")));
    UserSeeImport = found && granted(QUserName->value(s("UserSeeImport")));

    if (ThaiLanguage) {
        SaveConfirmText = QString::fromUtf8("จัดเก็บข้อมูล ?");
        DeleteConfirmText = QString::fromUtf8("ลบข้อมูล ?");
    } else {
        SaveConfirmText = s("Save Data ?");
        DeleteConfirmText = s("Delete Data ?");
    }
}

// Uses the MenuId and UserId fields, which CheckRight does not set: the caller must fill them
// before errors are logged.
void TDMConfig::LogError(const QString& message) {
    SpAddErrorLog->setParam(s("@CompName"), GetComputerNameText());
    SpAddErrorLog->setParam(s("@LogName"), GetLogonName());
    SpAddErrorLog->setParam(s("@UserId"), UserId);
    SpAddErrorLog->setParam(s("@MenuId"), MenuId);
    SpAddErrorLog->setParam(s("@ErrorMsg"), message);
    SpAddErrorLog->execProc();
}

// Each call builds the SMTP server and the message from Support afresh, so changes to the settings
// apply to the next report.
void TDMConfig::SendErrorMail(const QString& subject, const QString& body) {
    try {
        net::SmtpServer server;
        server.host = Support.mailHost;
        server.port = Support.mailPort;
        server.account = Support.mailAccount;
        server.password = Support.mailPassword;
        net::SmtpMessage mail;
        mail.sender = Support.sender;
        mail.recipients = {Support.mailbox};
        mail.subject = subject;
        mail.body = body;
        net::sendMail(server, mail);
    } catch (...) {
        // A report that cannot be sent is dropped: the error being reported
        // has been shown and logged already.
    }
}

} // namespace zelt::shell
