// A stand-in for the print-form library: it writes the arguments it is
// called with to the file ZELT_FAKE_PRINTFORM_LOG and answers the status
// ZELT_FAKE_PRINTFORM_STATUS.

#include <QFile>
#include <QString>

#include <cwchar>

namespace {

QString text(const wchar_t* s) {
    return QString::fromWCharArray(s, qsizetype(std::wcslen(s)));
}

} // namespace

extern "C" Q_DECL_EXPORT int DllPrintForm(const wchar_t* database, const wchar_t* formFile,
                                          const wchar_t* userCode, const wchar_t* docNo, int print,
                                          int option) {
    QFile log(qEnvironmentVariable("ZELT_FAKE_PRINTFORM_LOG"));
    if (log.open(QIODevice::Append))
        log.write(QStringLiteral("%1|%2|%3|%4|%5|%6\n")
                      .arg(text(database), text(formFile), text(userCode), text(docNo))
                      .arg(print)
                      .arg(option)
                      .toUtf8());
    return qEnvironmentVariableIntValue("ZELT_FAKE_PRINTFORM_STATUS");
}
