/*
 * Opens a company session and lays out a print form's pages for one document, with each step
 * showing its own failure and returning a status code. openCompany turns a ProgramEnd or
 * DatabaseError into a null session with kFormNoDatabase. prepareForm needs a session from it. It
 * checks that the form file exists and, when the form's print code maps to a stored document, that
 * the document exists. It then loads the report with DocNo and UserCode parameters and writes its
 * pages into the caller's PreparedReport.
 */
#include "printing/formlib/FormRun.h"

#include "platform/data/DataError.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Modal.h"
#include "printing/PrintFormLibrary.h"
#include "printing/PrintForms.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QFileInfo>

namespace zelt::printing {

using namespace Qt::Literals::StringLiterals;

// status is written on every path that returns. Exceptions other than the two caught here pass
// through to the caller.
std::unique_ptr<CompanySession> openCompany(const QString& database, int& status) {
    try {
        auto session = std::make_unique<CompanySession>(database);
        status = kFormDone;
        return session;
    } catch (const shell::ProgramEnd&) {
        // The configuration module has told the user.
    } catch (const data::DatabaseError& e) {
        ui::showError(e.message());
    }
    // Reached only after one of the two catches.
    status = kFormNoDatabase;
    return nullptr;
}

int prepareForm(CompanySession& session, const QString& frfName, const QString& userCode,
                const QString& docNo, report::PreparedReport& pages) {
    // A missing file is reported before any database work.
    const QString path = reportFilePath(frfName);
    if (!QFileInfo::exists(path)) {
        ui::showMessage(missingFormMessage());
        return kFormMissing;
    }
    data::Database& db = *session.dm().DMdata;
    // The document check runs only when storedDocumentOf yields a value. Other forms go on even
    // for a number with no document.
    if (const auto document = storedDocumentOf(printCodeOfForm(db, frfName));
        document && !findDocumentDate(db, *document, docNo)) {
        ui::showMessage(u"ไม่พบเอกสารเลขที่ %1"_s.arg(docNo.trimmed()));
        return kFormNoDocument;
    }
    try {
        // DocNo is passed trimmed; UserCode is passed as given.
        report::Report r =
            loadReport(path, session.sources(), {{u"DocNo"_s, docNo.trimmed()}, {u"UserCode"_s, userCode}});
        // pages is assigned only on success. After a ReportError it keeps what the caller passed
        // in.
        pages = r.prepare();
        return kFormDone;
    } catch (const report::ReportError& e) {
        ui::showError(e.text());
    }
    return kFormInvalid;
}

} // namespace zelt::printing
