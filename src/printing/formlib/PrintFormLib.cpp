// The exported functions of the print-form library.

#include "platform/data/Database.h"
#include "platform/report/Preview.h"
#include "platform/ui/Modal.h"
#include "printing/PrintFormLibrary.h"
#include "printing/formlib/FormEditor.h"
#include "printing/formlib/FormRun.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QPrinter>

#include <cwchar>

using namespace zelt;
using namespace zelt::printing;
using namespace Qt::Literals::StringLiterals;

namespace {

QString text(const wchar_t* s) {
    return s ? QString::fromWCharArray(s, qsizetype(std::wcslen(s))) : QString();
}

// Once per process: runs without anyone at the screen answer the library's
// messages and windows as they do the program's.
void prepareModal() {
    static const bool once = [] {
        ui::installUnattendedFromEnvironment();
        return true;
    }();
    Q_UNUSED(once);
}

// The user log names the user by id; the library is given the code.
void takeUser(CompanySession& session, const QString& userCode) {
    shell::TDMConfig& config = session.config();
    config.UserCode = userCode;
    config.UserId =
        config.DmCfg
            ->scalar(u"SELECT id FROM username WHERE code = :Code"_s, {{u"Code"_s, userCode.trimmed()}})
            .toInt();
}

} // namespace

// print: 1 prints on the default printer, 0 shows the preview; option: 1.
extern "C" Q_DECL_EXPORT int DllPrintForm(const wchar_t* database, const wchar_t* formFile,
                                          const wchar_t* userCode, const wchar_t* docNo, int print,
                                          int option) {
    Q_UNUSED(option);
    prepareModal();
    try {
        int status = kFormDone;
        std::unique_ptr<CompanySession> session = openCompany(text(database), status);
        if (!session)
            return status;
        takeUser(*session, text(userCode));
        report::PreparedReport pages;
        status = prepareForm(*session, text(formFile), text(userCode), text(docNo), pages);
        if (status != kFormDone)
            return status;
        shell::TDM& dm = session->dm();
        QPrinter printer(QPrinter::HighResolution);
        if (print == 0) {
            dm.AddUserLog(dm.FuncPreview, 0, text(docNo));
            report::ReportPreview preview(std::move(pages), true, &printer);
            ui::execDialog(preview);
            return kFormDone;
        }
        if (!report::printReport(pages, printer)) {
            ui::showError(u"พิมพ์ไม่สำเร็จ: ไม่มีเครื่องพิมพ์ที่รับงานพิมพ์ได้"_s);
            return kFormPrinterFailed;
        }
        dm.AddUserLog(dm.FuncPrint, 0, text(docNo));
        return kFormDone;
    } catch (const std::exception& e) {
        // Nothing may leave the library as an exception: its caller is
        // another program's code.
        ui::showError(QString::fromUtf8(e.what()));
    }
    return kFormInvalid;
}

extern "C" Q_DECL_EXPORT int DllDesignForm(const wchar_t* database, const wchar_t* formFile) {
    prepareModal();
    try {
        TFrDesignForm editor(text(database), text(formFile));
        if (!editor.FileFound())
            return kFormMissing;
        ui::execDialog(editor);
        return editor.IsValid() ? kFormDone : kFormInvalid;
    } catch (const std::exception& e) {
        ui::showError(QString::fromUtf8(e.what()));
    }
    return kFormInvalid;
}
