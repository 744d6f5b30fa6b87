/*
 * Answers the print dialogs' questions from the SystemForm table, the environment and fixed tables
 * of print codes. readSystemForms and printCodeOfForm query SystemForm with trimmed codes and
 * names, and on an older database upgradeSystemForm has to run first so that the ShowPrintPreview
 * column they read exists. reportFolder and reportFilePath turn a form's file name into a path,
 * and runFormProcedure fills the report's data before the report is loaded. storedDocumentOf maps
 * a print code to a header table, and findDocumentDate builds its query from that mapping alone.
 */
#include "printing/PrintForms.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zelt::printing {

using namespace Qt::Literals::StringLiterals;

QString missingFormMessage() {
    return u"ยังไม่ได้กำหนดรูปแบบเอกสาร เพื่อพิมพ์"_s;
}

QString missingVoucherFormMessage() {
    return u"ไม่พบฟอร์ม บันทึกบัญชี"_s;
}

QVector<SystemFormRow> readSystemForms(data::Database& db, const QString& printCode) {
    data::Query q(&db, u"QSystemForm"_s);
    // Both sides are trimmed, so a code stored as "PO-P " matches " PO-P"; the FormOrderNo order
    // lets callers take the first row as the print code's default form.
    q.setSql(
        u"Select FormOrderNo,FormCode,FormDesc,FrfName,SpName,DocCode,DocParaName, ShowPrintPreview "
        u"From  SystemForm Where LTrim(RTrim(FormCode))=LTrim(RTrim(:PrintCode)) Order By FormOrderNo"_s);
    q.setParam(u"PrintCode"_s, printCode);
    q.open();
    QVector<SystemFormRow> rows;
    // One row for each registered form; no match gives an empty vector, which printDocument turns
    // into kExitNotFound.
    for (q.first(); !q.eof(); q.next())
        rows.push_back({q.field(u"FormOrderNo"_s).asInteger(), q.field(u"FormCode"_s).asString(),
                        q.field(u"FormDesc"_s).asString(), q.field(u"FrfName"_s).asString(),
                        q.field(u"SpName"_s).asString(), q.field(u"DocCode"_s).asString(),
                        q.field(u"DocParaName"_s).asString(), q.field(u"ShowPrintPreview"_s).asString()});
    return rows;
}

void upgradeSystemForm(data::Database& db) {
    // Adds the column as a flag of size 1 only when the table lacks it.
    db.addColumnIfMissing(u"SystemForm"_s, u"ShowPrintPreview"_s, data::ColType::Flag, 1);
    // Rows already holding 'Y' or 'N' are left alone, so running this on every start changes
    // nothing the second time.
    db.execute(u"Update SystemForm Set ShowPrintPreview = 'N' "
               u"Where LTrim(RTrim(Coalesce(ShowPrintPreview, ''))) = ''"_s);
}

bool isLibraryForm(const QString& frfName) {
    // The match is case-sensitive and anywhere in the name: "a.fr3" counts, "A.FR3" does not.
    return frfName.contains(QLatin1String("fr3"), Qt::CaseSensitive);
}

QString reportFolder() {
    // A variable holding only blanks counts as unset.
    const QString set = qEnvironmentVariable("ZELT_REPORT_DIR").trimmed();
    if (!set.isEmpty())
        return QDir(set).absolutePath();
    // Beside the program in the build tree; in an installed tree in the
    // shared data folder.
    const QDir app(QCoreApplication::applicationDirPath());
    const QString beside = app.filePath(u"reports"_s);
    const QString installed = QDir::cleanPath(app.filePath(u"../share/zelt-import/reports"_s));
    // The build-tree folder wins whenever it exists; the installed folder is used only when the
    // build-tree folder is missing and the installed one is there, and when neither exists the
    // build-tree path is returned.
    return QFileInfo::exists(beside) || !QFileInfo::exists(installed) ? beside : installed;
}

QString reportFilePath(const QString& fileName) {
    // Trimmed so that names stored with trailing blanks still find their file.
    const QString name = fileName.trimmed();
    if (QFileInfo(name).isAbsolute())
        return name;
    // A relative name such as "Form_GLAuto.frf" becomes that name inside the report folder.
    return QDir(reportFolder()).filePath(name);
}

bool closesAfterPrint(int formCount, const QString& companyCode) {
    // The company code is trimmed but compared with case.
    return formCount == 1 || companyCode.trimmed() == QLatin1String("VOR_EN");
}

// The rules run in order and the first match wins: "PRERCPT" starts with "PR" but is caught as
// A-RCPT first, and "PREPAID" is caught as A-PAID. All comparisons count case.
QString voucherGroup(const QString& printCode) {
    const QString c = printCode;
    auto is = [&](std::initializer_list<const char*> codes) {
        for (const char* code : codes)
            if (c == QLatin1String(code))
                return true;
        return false;
    };
    auto startsWith = [&](std::initializer_list<const char*> prefixes) {
        for (const char* prefix : prefixes)
            if (c.startsWith(QLatin1String(prefix)))
                return true;
        return false;
    };
    if (is({"ARRCPT", "PRERCPT", "MISCRCPT", "RCPTVEN"}))
        return u"A-RCPT"_s;
    if (is({"APPAID", "PREPAID", "MISCPAID"}))
        return u"A-PAID"_s;
    if (startsWith({"MR", "PC", "PR", "VCN", "VDN"}) || is({"ACLUPAID"}))
        return u"A-PURC"_s;
    if (startsWith({"IV", "SR", "POS", "CCN", "CDN"}) || is({"ACLURCPT"}))
        return u"A-SALE"_s;
    if (startsWith({"BANKCASH", "BANKTR"}) || is({"RCCHQDP", "RCCHQCL", "RCCHQRD", "PDCHQDP", "PDCHQRD"}))
        return u"A-BANK"_s;
    // An unmatched code such as "JV" comes back unchanged.
    return c;
}

void runFormProcedure(data::Database& db, const QString& spName, const QString& docNo, int docYear,
                      const QString& docCode) {
    // The trimmed name is used both for the lookup and for the call.
    const QString name = spName.trimmed();
    // The name comes from a table anyone with access to the database may
    // change: only a procedure of the server runs, never a text as SQL.
    if (!data::findProcedure(name))
        throw PrintError(
            u"รายงานนี้เรียกโปรซีเยอร์ \"%1\" ซึ่งไม่มีในระบบ จึงพิมพ์ไม่ได้ "
            u"(The report form names the procedure \"%1\", which the server does not have.)"_s.arg(name));
    data::StoredProc sp(&db, name, u"Sp_Execute"_s);
    sp.setParam(u"@No"_s, docNo);
    sp.setParam(u"@DocYear"_s, docYear);
    sp.setParam(u"@DocCode"_s, docCode);
    // @NewDocNo is always passed empty.
    sp.setParam(u"@NewDocNo"_s, QString());
    sp.execProc();
}

QString printCodeOfForm(data::Database& db, const QString& frfName) {
    data::Query q(&db);
    // Only the stored FrfName is trimmed in SQL; the given name is trimmed before binding, and the
    // first row by FormOrderNo is taken.
    q.setSql(u"SELECT FormCode FROM SystemForm WHERE LTrim(RTrim(FrfName)) = :Name ORDER BY FormOrderNo"_s);
    q.setParam(u"Name"_s, frfName.trimmed());
    q.open();
    // An empty string when no form registers the file.
    return q.isEmpty() ? QString() : q.field(u"FormCode"_s).asString().trimmed();
}

std::optional<StoredDocument> storedDocumentOf(const QString& printCode) {
    // Trimmed and upper-cased, so " po-s" selects PO-S.
    const QString code = printCode.trimmed().toUpper();
    if (code == QLatin1String("FRPO-P"))
        return StoredDocument{u"FrPoHd"_s, u"PoNo"_s, u"PoDate"_s, u"PoType"_s, u"P"_s};
    // PO-P, PO-S, PO-A and PO-M share PoHd; the letter after the dash becomes the kind.
    for (const char* kind : {"P", "S", "A", "M"})
        if (code == u"PO-"_s + QLatin1String(kind))
            return StoredDocument{u"PoHd"_s, u"PoNo"_s, u"PoDate"_s, u"PoType"_s, QLatin1String(kind)};
    if (code == QLatin1String("MR-S"))
        return StoredDocument{u"MrHd"_s, u"MrNo"_s, u"MrDate"_s, u"MrType"_s, u"S"_s};
    if (code == QLatin1String("PC-S"))
        return StoredDocument{u"PcHd"_s, u"PcNo"_s, u"PcDate"_s, u"PcType"_s, u"S"_s};
    // IMPORT has no kind column, so findDocumentDate adds no kind filter.
    if (code == QLatin1String("IMPORT"))
        return StoredDocument{u"ImHd"_s, u"ImNo"_s, u"ImDate"_s, {}, {}};
    return std::nullopt;
}

std::optional<QDate> findDocumentDate(data::Database& db, const StoredDocument& d, const QString& docNo) {
    // Table and column names come from storedDocumentOf, never from a user.
    QString sql =
        u"SELECT %1 AS DocDate FROM %2 WHERE TRIM(%3) = :No"_s.arg(d.dateColumn, d.table, d.numberColumn);
    if (!d.kindColumn.isEmpty())
        sql += u" AND %1 = :Kind"_s.arg(d.kindColumn);
    data::Query q(&db);
    q.setSql(sql);
    q.setFieldKind(u"DocDate"_s, data::ValueKind::Date);
    q.setParam(u"No"_s, docNo.trimmed());
    // The Kind parameter is bound only when its clause was added above.
    if (!d.kindColumn.isEmpty())
        q.setParam(u"Kind"_s, d.kind);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // When several rows match, the date of the first row is taken.
    return q.field(u"DocDate"_s).asDate();
}

} // namespace zelt::printing
