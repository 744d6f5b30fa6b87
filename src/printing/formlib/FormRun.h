#pragma once

#include "platform/report/Prepared.h"
#include "printing/CompanySession.h"

#include <memory>

namespace zelt::printing {

// The steps of the print-form library, each showing its own messages and
// answering a PrintFormStatus.

// Opens the company named as on the command line; null with the status
// when it cannot (the reason was shown).
std::unique_ptr<CompanySession> openCompany(const QString& database, int& status);

// Reads the form's file and lays out its pages for the document of that
// number: the document must exist when the form's print code names a kind
// of document this module keeps.
int prepareForm(CompanySession& session, const QString& frfName, const QString& userCode,
                const QString& docNo, report::PreparedReport& pages);

} // namespace zelt::printing
