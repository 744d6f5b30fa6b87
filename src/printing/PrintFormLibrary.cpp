#include "printing/PrintFormLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <string>

namespace zelt::printing {

using namespace Qt::Literals::StringLiterals;

QString printFormLibraryPath() {
    const QString set = qEnvironmentVariable("ZELT_PRINTFORM_LIBRARY").trimmed();
    if (!set.isEmpty())
        return set;
    // Beside the program in the build tree; in an installed tree in the
    // program's own library folder.
    const QDir app(QCoreApplication::applicationDirPath());
    const QString beside = app.filePath(u"libzelt_printforms.so"_s);
    const QString installed = app.filePath(u"../lib/zelt-import/libzelt_printforms.so"_s);
    return QFileInfo::exists(beside) || !QFileInfo::exists(installed) ? beside : QDir::cleanPath(installed);
}

LibraryCall callPrintForm(const QString& libraryPath, const QString& database, const QString& formFile,
                          const QString& userCode, const QString& docNo, bool print) {
    LibraryCall call;
    // Loaded once and kept: the library may hold windows and connections of
    // its own while the program runs.
    QLibrary library(libraryPath);
    auto fn = reinterpret_cast<DllPrintFormFn>(library.resolve("DllPrintForm"));
    if (!fn) {
        call.error = library.errorString();
        return call;
    }
    call.loaded = true;
    const std::wstring db = database.toStdWString();
    const std::wstring form = formFile.toStdWString();
    const std::wstring user = userCode.toStdWString();
    const std::wstring no = docNo.toStdWString();
    call.status = fn(db.c_str(), form.c_str(), user.c_str(), no.c_str(), print ? 1 : 0, 1);
    return call;
}

QString missingLibraryMessage(const QString& libraryPath, const QString& reason) {
    return u"ไม่พบโปรแกรมพิมพ์ฟอร์ม (print-form library) %1\n%2"_s.arg(QDir::toNativeSeparators(libraryPath),
                                                                   reason);
}

} // namespace zelt::printing
