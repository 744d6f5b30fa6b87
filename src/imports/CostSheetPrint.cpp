/*
 * Finds the cost sheet report file and prepares it over the given cost table and variables, along
 * with the company database when one exists. It then shows the result in a modal preview. The
 * preview's printer is created once and lives until the application goes, so printer settings
 * chosen in one preview carry over to the next. A missing file or a ReportError is shown to the
 * user and stops the call.
 */
#include "imports/CostSheetPrint.h"

#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Modal.h"
#include "shell/U_DM.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>

namespace zelt::imports {

namespace {

// The report file: in the working directory, where the company keeps its
// own report files, or else the one shipped beside the program.
QString findReport(const QString& name) {
    // The first directory that holds the file wins: the working directory, then reports beside the
    // executable, then the shared install directory. An empty string means the file is in none of
    // them.
    const QString app = QCoreApplication::applicationDirPath();
    for (const QString& dir : {QDir::currentPath(), app + QStringLiteral("/reports"),
                               app + QStringLiteral("/../share/zelt-import/reports")}) {
        const QString path = QDir(dir).filePath(name);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

// The printer chosen for the run, deleted with the application.
class RunPrinter : public QObject {
public:
    explicit RunPrinter(QObject* app)
        : QObject(app) {}
    QPrinter printer{QPrinter::HighResolution};
};

// The holder is made on the first call, with the application as its parent. The QPointer becomes
// null if the holder is deleted, and a new holder is made on the next call.
QPrinter& runPrinter() {
    static QPointer<RunPrinter> holder;
    if (!holder)
        holder = new RunPrinter(QCoreApplication::instance());
    return holder->printer;
}

} // namespace

void printCostSheet(QWidget* parent, data::DataSet& costTable, const QVariantMap& variables) {
    const QString name = QString::fromLatin1(kCostSheetReport);
    const QString path = findReport(name);
    if (path.isEmpty()) {
        ui::showError(QString::fromUtf8("ไม่พบแบบฟอร์มรายงาน %1").arg(name), parent);
        return;
    }
    report::PreparedReport pages;
    // A ReportError thrown while loading or preparing the report ends the call after its message
    // is shown.
    try {
        report::Report r = report::Report::fromFile(path);
        for (auto it = variables.constBegin(); it != variables.constEnd(); ++it)
            r.setVariable(it.key(), it.value());
        r.setDataSet(QStringLiteral("CostTable"), &costTable);
        if (shell::DM)
            r.setDatabase(shell::DM->DMdata);
        pages = r.prepare();
    } catch (const report::ReportError& e) {
        ui::showError(e.message(), parent);
        return;
    }
    report::ReportPreview preview(std::move(pages), true, &runPrinter(), parent);
    ui::execDialog(preview);
}

} // namespace zelt::imports
