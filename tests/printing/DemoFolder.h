#pragma once

// A working folder as an installation has it: "Server.Dat" naming an
// embedded store in the folder, with the demo company DEMO made by
// zelt-admin. The print-form library and zelt-print find their databases
// from such a folder as the program does. (The store is embedded on every
// test run: on a server the configuration database would be the server's
// one ZELT_CONFIG, which other runs use.)

#include "platform/data/Database.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelt::test {

class DemoFolder : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("ZELT_REPORT_DIR", ZELT_SOURCE_DIR "/reports");
        folder = new QTemporaryDir;
        QFile serverDat(folder->filePath(QStringLiteral("Server.Dat")));
        ASSERT_TRUE(serverDat.open(QIODevice::WriteOnly));
        serverDat.write("sqlite:" + folder->filePath(QStringLiteral("data")).toUtf8() + "\n");
        serverDat.close();
        QProcess admin;
        admin.setWorkingDirectory(folder->path());
        admin.start(QStringLiteral(ZELT_ADMIN_BINARY), {QStringLiteral("demo")});
        ASSERT_TRUE(admin.waitForFinished(120000));
        ASSERT_EQ(admin.exitCode(), 0) << admin.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    // The demo company's database, opened on its file.
    static std::unique_ptr<data::Database> openDemo() {
        auto db = std::make_unique<data::Database>(QStringLiteral("DEMOFILE"));
        db->setServer(data::ServerSpec::fromWorkDir(folder->path(), QString()));
        db->setDatabaseName(QStringLiteral("DEMO"));
        db->open();
        return db;
    }

    static inline QTemporaryDir* folder = nullptr;
};

} // namespace zelt::test
