// The first line of "Server.Dat", which any user of the workstation can edit:
// the input is written as that file and read the way the program reads it.
// A server that parses, written back as server text, parses the same.

#include "FuzzCheck.h"
#include "platform/data/Server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zelt;

namespace {

// The server text that names the server: a PostgreSQL host with a colon of
// its own (an IPv6 address) carries no port.
QString serverText(const data::ServerSpec& s) {
    if (s.engine == data::Engine::Sqlite)
        return QStringLiteral("sqlite:") + s.folder;
    if (s.host.contains(u':')) {
        FUZZ_CHECK(s.port == 5432, "a host with a colon keeps the default port");
        return s.host;
    }
    return s.host + u':' + QString::number(s.port);
}

bool same(const data::ServerSpec& a, const data::ServerSpec& b) {
    return a.engine == b.engine && a.folder == b.folder && a.host == b.host && a.port == b.port;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    // In memory where the system has it: the file is written for every input.
    static QTemporaryDir workDir(QDir(QStringLiteral("/dev/shm")).exists()
                                     ? QStringLiteral("/dev/shm/zelt-fuzz-XXXXXX")
                                     : QDir::tempPath() + QStringLiteral("/zelt-fuzz-XXXXXX"));
    const QString file = QDir(workDir.path()).absoluteFilePath(QStringLiteral("Server.Dat"));
    {
        QFile f(file);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "Server.Dat can be written");
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }

    const QString line = data::ServerSpec::readServerName(workDir.path());
    FUZZ_CHECK(!line.contains(u'\n'), "the server name is one line");
    const data::ServerSpec parsed =
        data::ServerSpec::fromWorkDir(workDir.path(), QStringLiteral("sqlite:data"));
    if (parsed.engine == data::Engine::Sqlite) {
        FUZZ_CHECK(QDir::isAbsolutePath(parsed.folder), "the embedded store's folder is absolute");
    } else {
        FUZZ_CHECK(!parsed.host.trimmed().isEmpty(), "a PostgreSQL server names its host");
        FUZZ_CHECK(parsed.port > 0 && parsed.port < 65536, "the port is a port");
    }
    FUZZ_CHECK(same(data::ServerSpec::fromText(serverText(parsed), workDir.path()), parsed),
               "the server written back parses the same");
    FUZZ_CHECK(!parsed.describe().isEmpty(), "every server describes itself");
    return 0;
}
