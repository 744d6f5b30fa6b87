#pragma once

// The commands of zelt-print, each answering the program's exit status.

#include <QString>
#include <QTextStream>

namespace zelt::imports {
struct ImportCostSheet;
} // namespace zelt::imports

namespace zelt::printing::cli {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 1;     // wrong arguments, or a database that cannot be opened
constexpr int kExitNoCompany = 2; // the configuration database does not list the company
constexpr int kExitNotFound = 3;  // no form for the print code, no such document, no such lot
constexpr int kExitReport = 4;    // the report file is missing or faulty, or the output cannot be written

// Thrown by the commands: the message for stderr and the exit status.
struct Failure {
    int status;
    QString message;
};

struct DocumentJob {
    QString company;
    QString printCode;
    QString docNo;
    QString pdf;
    QString form; // a report file instead of the print code's first form
};
void printDocument(const DocumentJob& job);

struct CostSheetJob {
    QString company;
    QString lotCode;
    QString pdf; // one of the two
    QString csv;
    QString form;
};
void printCostSheet(const CostSheetJob& job);

// The cost table as CSV: a header row, then one row a product with its
// numbers unformatted to 2 decimals (Cost to 4); UTF-8, lines ending in LF.
QByteArray costSheetCsv(const imports::ImportCostSheet& sheet);

} // namespace zelt::printing::cli
