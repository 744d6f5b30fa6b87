// zelt-print: a stored document or an import lot's cost sheet to a PDF file,
// or the cost sheet to CSV, without a window. It finds the databases as the
// program does ("Server.Dat" in the working folder) and the report files in
// the folder "reports" beside itself (ZELT_REPORT_DIR names another).

#include "platform/ui/Modal.h"
#include "printing/cli/PrintCommands.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

using namespace zelt::printing::cli;
using namespace Qt::Literals::StringLiterals;

namespace {

void say(const QString& text) {
    std::fputs((u"zelt-print: "_s + text + u'\n').toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

const char kUsage[] =
    "Usage: zelt-print COMPANY PRINTCODE DOCNO --pdf FILE [--form FILE]\n"
    "       zelt-print COMPANY --import-cost LOTCODE (--pdf FILE | --csv FILE) [--form FILE]\n"
    "\n"
    "The first form writes the stored document DOCNO through the first report form\n"
    "registered for PRINTCODE (or the report file FILE) to a PDF file; the second\n"
    "writes the cost sheet of the import lot LOTCODE to a PDF file (report file\n"
    "RP_ShowImportCost.frf) or its table to a CSV file.\n"
    "Exit status: 0 done, 1 wrong arguments or a database that cannot be opened,\n"
    "2 unknown company, 3 no form, document or lot of that code, 4 the report file\n"
    "is missing or faulty or the output cannot be written.\n";

// The value after an option, taken out of the list.
bool takeOption(QStringList& args, const QString& name, QString& value) {
    const int i = int(args.indexOf(name));
    if (i < 0)
        return true;
    if (i + 1 >= args.size() || args[i + 1].isEmpty())
        return false;
    value = args[i + 1];
    args.remove(i, 2);
    return true;
}

int run(QStringList args) {
    if (args.contains(u"--help"_s) || args.contains(u"-h"_s)) {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    QString pdf, csv, form, lot;
    if (!takeOption(args, u"--pdf"_s, pdf) || !takeOption(args, u"--csv"_s, csv) ||
        !takeOption(args, u"--form"_s, form) || !takeOption(args, u"--import-cost"_s, lot)) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    const bool costSheet = !lot.isEmpty();
    const bool oneOutput = costSheet ? pdf.isEmpty() != csv.isEmpty() : !pdf.isEmpty() && csv.isEmpty();
    const bool restRight = costSheet ? args.size() == 1 : args.size() == 3;
    if (!oneOutput || !restRight || args.first().trimmed().isEmpty()) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    try {
        if (costSheet)
            printCostSheet({args[0], lot, pdf, csv, form});
        else
            printDocument({args[0], args[1], args[2], pdf, form});
    } catch (const Failure& f) {
        if (!f.message.isEmpty())
            say(f.message);
        return f.status;
    } catch (const std::exception& e) {
        say(QString::fromUtf8(e.what()));
        return kExitUsage;
    }
    return kExitOk;
}

} // namespace

int main(int argc, char* argv[]) {
    // Nothing is shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"zelt-print"_s);
    // Messages of the modules are answered unattended and told on stderr.
    static zelt::ui::UnattendedModal unattended;
    zelt::ui::setModalHandler(&unattended);
    zelt::ui::setMessageObserver([](const zelt::ui::MessageRequest& r) { say(r.text); });
    QStringList args = QApplication::arguments();
    args.removeFirst();
    return run(args);
}
