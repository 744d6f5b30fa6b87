/*
 * Checks which server ServerSpec::fromWorkDir describes for each mix of a Server.Dat file in the
 * work directory and the ZELT_DEFAULT_SERVER variable. A first line that is not blank wins over
 * the variable, a blank first line or a blank variable is passed over, and with neither the result
 * is sqlite in the work directory's data folder. A relative sqlite name is resolved against the
 * work directory.
 */
#include "platform/data/Server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace zelt::data {
namespace {

TEST(ServerSpec, DatabasesAreWhereServerDatOrElseTheDefaultServerSays) {
    QTemporaryDir work;
    const QDir dir(work.path());
    const struct {
        const char* what;
        std::optional<QByteArray> serverDat; // nothing: no file
        std::optional<QString> variable;     // ZELT_DEFAULT_SERVER; nothing: unset
        QString server;
    } cases[] = {
        {"neither", std::nullopt, std::nullopt, u"sqlite:"_s + dir.filePath(u"data"_s)},
        {"only the variable", std::nullopt, u"db1.example.lan:5433"_s, u"db1.example.lan:5433"_s},
        {"a blank first line", QByteArray(" \r\nsqlite:second\r\n"), u"sqlite:shared"_s,
         u"sqlite:"_s + dir.filePath(u"shared"_s)},
        {"a blank variable", std::nullopt, u"  "_s, u"sqlite:"_s + dir.filePath(u"data"_s)},
        {"Server.Dat before the variable", QByteArray("sqlite:own\n"), u"db1"_s,
         u"sqlite:"_s + dir.filePath(u"own"_s)},
    };
    // qgetenv gives an empty value both for an unset variable and for an empty one, so wasSet is
    // kept apart in order to restore exactly the state the process had.
    const QByteArray saved = qgetenv("ZELT_DEFAULT_SERVER");
    const bool wasSet = qEnvironmentVariableIsSet("ZELT_DEFAULT_SERVER");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed before every case so that a file written for an earlier case cannot decide a
        // later one.
        QFile::remove(dir.filePath(u"Server.Dat"_s));
        if (c.serverDat) {
            QFile f(dir.filePath(u"Server.Dat"_s));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.serverDat);
        }
        if (c.variable)
            qputenv("ZELT_DEFAULT_SERVER", c.variable->toUtf8());
        else
            qunsetenv("ZELT_DEFAULT_SERVER");
        EXPECT_EQ(ServerSpec::fromWorkDir(work.path()).describe().toStdString(), c.server.toStdString());
    }
    if (wasSet)
        qputenv("ZELT_DEFAULT_SERVER", saved);
    else
        qunsetenv("ZELT_DEFAULT_SERVER");
}

} // namespace
} // namespace zelt::data
