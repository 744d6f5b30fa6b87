#pragma once

// The demo company on the test server, with the program's configuration and
// company modules set up on it as start-up sets them up (user 1, the Thai
// purchasing officer), and the report files of the repository.

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "server/Procedures.h"
#include "server/SchemaBuilder.h"
#include "server/demo/DemoData.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"
#include "support/TestServer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zelt::test {

class DemoPrinting : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("ZELT_REPORT_DIR", ZELT_SOURCE_DIR "/reports");
        server::registerServerProcedures();
        configScratch = new ScratchDatabase(QStringLiteral("CF"));
        companyScratch = new ScratchDatabase(QStringLiteral("DEMO"));
        workDir = new QTemporaryDir;
        {
            data::Database config(QStringLiteral("SEEDCF"));
            config.setServer(configScratch->server());
            config.setDatabaseName(configScratch->name());
            config.open();
            server::upgradeSchema(config, server::DatabaseKind::Config);
            server::loadDemoConfig(config, companyScratch->name(), {});
            data::Database company(QStringLiteral("SEEDCO"));
            company.setServer(companyScratch->server());
            company.setDatabaseName(companyScratch->name());
            company.open();
            server::upgradeSchema(company, server::DatabaseKind::Company);
            server::loadDemoCompany(company, {});
        }
        // The company module finds its server in "Server.Dat"; the
        // configuration database is a scratch one of its own.
        QFile serverDat(workDir->filePath(QStringLiteral("Server.Dat")));
        ASSERT_TRUE(serverDat.open(QIODevice::WriteOnly));
        serverDat.write(companyScratch->serverText().toUtf8() + "\n");
        serverDat.close();
        dm = new shell::TDM;
        dm->setCommandLineDatabase(companyScratch->name());
        config = new shell::TDMConfig;
        config->WorkDir = workDir->path();
        config->DmCfg->beforeConnect = [](data::Database& db) {
            db.setServer(configScratch->server());
            db.setDatabaseName(configScratch->name());
        };
        config->UserId = 1;
        config->MenuId = 1;
        config->GetCompanyConfig(companyScratch->name());
        config->CheckRight(1, 1);
        dm->DMdata->open();
    }
    static void TearDownTestSuite() {
        delete dm;
        delete config;
        delete workDir;
        delete companyScratch;
        delete configScratch;
    }

    static data::Database& db() { return *dm->DMdata; }
    static QString scalar(const QString& sql, const data::ParamList& params = {}) {
        return db().scalar(sql, params).toString().trimmed();
    }
    // The demo's documents by their place in the numbering (1 = the first).
    static QString foreignOrder(int n) {
        return scalar(QStringLiteral("SELECT PoNo FROM FrPoHd ORDER BY PoNo LIMIT 1 OFFSET %1").arg(n - 1));
    }

    static inline ScratchDatabase* configScratch = nullptr;
    static inline ScratchDatabase* companyScratch = nullptr;
    static inline QTemporaryDir* workDir = nullptr;
    static inline shell::TDM* dm = nullptr;
    static inline shell::TDMConfig* config = nullptr;
};

// The text of a PDF file as a search finds it, its white space folded to
// single blanks.
inline QString pdfFileText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed (poppler-utils installed?)";
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace zelt::test
