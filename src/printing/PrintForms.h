#pragma once

// What the print dialogs decide, without a window: which report forms a
// print code lists, where their files are, which of them the print-form
// library prints, when the dialog closes after printing, the voucher group
// of a print code, and the documents behind the print codes.

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>
#include <stdexcept>

namespace zelt::data {
class Database;
} // namespace zelt::data

namespace zelt::printing {

// A print that cannot go on, with the message the user is shown (a missing
// report file, a procedure that is not ours). Nothing has been printed.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Messages of the print dialogs.
QString missingFormMessage(); // "ยังไม่ได้กำหนดรูปแบบเอกสาร เพื่อพิมพ์"
QString missingVoucherFormMessage(); // "ไม่พบฟอร์ม บันทึกบัญชี"

// One row of SystemForm: a report form registered for a print code.
struct SystemFormRow {
    int formOrderNo = 0;
    QString formCode;
    QString formDesc;
    QString frfName;
    QString spName;
    QString docCode;
    QString docParaName;
    QString showPrintPreview;
    // The preview may print ("Y").
    bool previewPrints() const { return showPrintPreview.trimmed() == QLatin1String("Y"); }
};

// The forms of a print code in FormOrderNo order; codes are compared with
// the blanks at both ends trimmed, and without regard to case.
QVector<SystemFormRow> readSystemForms(data::Database& db, const QString& printCode);

// Brings SystemForm to what the dialog reads: adds ShowPrintPreview to an
// older table and turns an empty value into "N" (the preview cannot print).
void upgradeSystemForm(data::Database& db);

// A form of the print-form library: its file name contains "fr3" (as
// written, case counts).
bool isLibraryForm(const QString& frfName);

// The folder of the report files: ZELT_REPORT_DIR when it is set, otherwise
// the folder "reports" beside the program.
QString reportFolder();
// A report file by the name SystemForm gives (or a fixed name such as
// "Form_GLAuto.frf"): an absolute path stays as it is, any other name is
// taken from the report folder.
QString reportFilePath(const QString& fileName);

// After a form was printed the dialog closes when it lists one form only,
// or for the company VOR_EN (which prints one form of several).
bool closesAfterPrint(int formCount, const QString& companyCode);

// The voucher group of a print code for the accounting voucher's report
// ("A-RCPT", "A-PAID", "A-PURC", "A-SALE", "A-BANK"); other codes stay.
QString voucherGroup(const QString& printCode);

// Runs the procedure SystemForm names for a form before its report: only a
// procedure the server registers runs, any other name is a PrintError.
// Database errors of the procedure pass on to the caller.
void runFormProcedure(data::Database& db, const QString& spName, const QString& docNo, int docYear,
                      const QString& docCode);

// The print code a report file is registered for (the first by FormOrderNo;
// file names compared trimmed); empty when none registers it.
QString printCodeOfForm(data::Database& db, const QString& frfName);

// The stored document behind a print code: its header table, the number and
// date columns, and the kind column with the kind the print code selects.
struct StoredDocument {
    QString table;
    QString numberColumn;
    QString dateColumn;
    QString kindColumn; // empty: no kind
    QString kind;
};
// Nothing for a print code whose documents this module does not keep.
std::optional<StoredDocument> storedDocumentOf(const QString& printCode);
// The date of the document of that number (compared trimmed); nothing when
// there is no such document.
std::optional<QDate> findDocumentDate(data::Database& db, const StoredDocument& document,
                                      const QString& docNo);

} // namespace zelt::printing
