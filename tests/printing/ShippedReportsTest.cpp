// Every report file we ship, run for a document of the demo company the way
// the print dialog runs it, read back through the PDF's text: the number,
// the vendor, the lines, the totals and the amount in words.

#include "PrintFixture.h"

#include "imports/CostSheetView.h"
#include "imports/ImportCost.h"
#include "platform/data/MemoryTable.h"
#include "platform/format/FloatFormat.h"
#include "platform/report/Output.h"
#include "printing/AmountWords.h"
#include "printing/CostSheetReport.h"
#include "printing/DocumentReport.h"
#include "printing/PrintForms.h"
#include "server/Ledger.h"

#include <functional>

using namespace zelt;
using namespace zelt::printing;
using namespace Qt::Literals::StringLiterals;

namespace {

// Formats with thousands separators and two decimals. For example, 184800 gives "184,800.00", the
// way the forms print amounts.
QString money(const QVariant& v) {
    return format::formatFloat(u"#,##0.00", v.toDouble());
}

// Blanks out, as the PDF's text breaks lines where the page does; marks in
// their canonical order, as a reader takes the marks above and below a
// letter in the order they were drawn.
QString compact(QString s) {
    // Every white space character is dropped, not only line breaks, so a wanted text still matches
    // where the PDF split or spaced it. Both sides of each comparison pass through here.
    s.remove(QRegularExpression(u"\\s"_s));
    return s.normalized(QString::NormalizationForm_C);
}

class ShippedReports : public test::DemoPrinting {
protected:
    // The report's text for the document, as the print dialog runs it.
    static QString textOf(const QString& file, const QHash<QString, QVariant>& variables,
                          const std::function<void(report::Report&)>& more = {}) {
        // The company table is handed to programSources and declared before the report, so it
        // stays alive until the PDF is written.
        std::unique_ptr<data::MemoryTable> company;
        report::Report r = loadReport(reportFilePath(file), programSources(company), variables);
        // Lets a caller adjust the loaded report before it is prepared.
        if (more)
            more(r);
        // The folder and its PDF are removed when dir leaves scope, which happens after pdftotext
        // has read the file.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"r.pdf"_s);
        report::exportPdf(r.prepare(), pdf);
        return test::pdfFileText(pdf);
    }
    static void expectAll(const QString& file, const QString& text, const QStringList& wanted) {
        // A missing text reports the file, the text that was wanted and the whole PDF text, so the
        // failure can be read without rerunning.
        const QString have = compact(text);
        for (const QString& w : wanted)
            EXPECT_TRUE(have.contains(compact(w)))
                << file.toStdString() << " lacks " << w.toStdString() << "\n"
                << text.toStdString();
    }
};

} // namespace

// Reports read the company row, but never the password that opens its
// databases in the suite's other programs.
TEST_F(ShippedReports, CompanyRowWithoutItsPassword) {
    // The configuration's company row has Password. The report copy drops exactly that field and
    // keeps the others, such as the tax number and the logo.
    ASSERT_TRUE(config->QCompany->hasField(u"Password"_s));
    const std::unique_ptr<data::MemoryTable> company = reportCompany(*config->QCompany);
    EXPECT_FALSE(company->hasField(u"Password"_s));
    EXPECT_EQ(company->fieldCount(), config->QCompany->fieldCount() - 1);
    EXPECT_EQ(company->value(u"TaxNo"_s).toString(), u"0105558123456"_s);
    EXPECT_FALSE(company->value(u"Logo"_s).toByteArray().isEmpty());
}

TEST_F(ShippedReports, DocumentFormsPrintTheirDocument) {
    const QString company = u"บริษัท เดโม่ อินดัสเทรียล ซัพพลาย จำกัด"_s;
    // foreignOrder(n) skips n − 1 orders in number order, so order1 to order3 are the first three
    // foreign orders.
    const QString order1 = foreignOrder(1), order2 = foreignOrder(2), order3 = foreignOrder(3);
    // Reads a header's Total by its document number. The table and column are fixed names from
    // this test, and the number is bound as a parameter.
    const auto total = [](const QString& table, const QString& column, const QString& no) {
        return db().scalar(u"SELECT Total FROM %1 WHERE %2 = :No"_s.arg(table, column), {{u"No"_s, no}});
    };
    const QString local = scalar(u"SELECT PoNo FROM PoHd WHERE PoType = 'P'"_s);
    const QString credit = scalar(u"SELECT MIN(MrNo) FROM MrHd"_s);
    const QString cash = scalar(u"SELECT MIN(PcNo) FROM PcHd"_s);
    const QString import1 = scalar(u"SELECT MIN(ImNo) FROM ImHd"_s);
    // The second import is the smallest number above the first, so the two differ whenever the
    // demo has two imports.
    const QString import2 = scalar(u"SELECT MIN(ImNo) FROM ImHd WHERE ImNo > :No"_s, {{u"No"_s, import1}});
    const QVariant localTotal = total(u"PoHd"_s, u"PoNo"_s, local);
    const QVariant creditTotal = total(u"MrHd"_s, u"MrNo"_s, credit);
    const QVariant cashTotal = total(u"PcHd"_s, u"PcNo"_s, cash);
    const QVariant import2Total = total(u"ImHd"_s, u"ImNo"_s, import2);
    const QVariant order1Total = total(u"FrPoHd"_s, u"PoNo"_s, order1);
    const QVariant order2Total = total(u"FrPoHd"_s, u"PoNo"_s, order2);

    // The amounts in words come from the stored totals through the same functions the forms use:
    // yen words follow the Thai text and "USD " comes before the English. For the warehouse
    // import, 10 crates of 48 pieces make 480 pieces, and 480 / 12 gives the 40 boxes.
    const struct {
        QString file;
        QString docNo;
        QStringList wanted;
    } cases[] = {
        {u"FRPO_P.zrp"_s,
         order1,
         {order1, company, u"0105558123456"_s, u"Tokai Bearing Industries Ltd."_s, u"ตลับลูกปืนเม็ดกลม 6204ZZ"_s,
          u"BRG-UCP205"_s, u"184,800.00"_s, money(order1Total),
          TellRealThai2(2, order1Total.toDouble()) + u" เยนญี่ปุ่น"_s}},
        {u"FRPO_P_ENG.zrp"_s,
         order2,
         {order2, u"Demo Industrial Supply Co., Ltd."_s, u"PURCHASE ORDER"_s, u"Midwest Hydraulics Inc."_s,
          u"Axial piston pump 28 cc/rev"_s, u"2,312.80"_s, money(order2Total),
          u"USD "_s + TellRealEng2(2, order2Total.toDouble())}},
        {u"FRPO_P_PART.fr3"_s,
         order3,
         {order3, u"Straits Industrial Supply Pte. Ltd."_s, u"Your Part No."_s, u"SIS-HO-46/200"_s,
          u"Hydraulic oil ISO VG 46"_s}},
        {u"PO.zrp"_s,
         local,
         {local, u"ใบสั่งซื้อสินค้า"_s, u"บริษัท ไทยลูบริแคนท์ แอนด์ เคมีคอล จำกัด"_s, u"น้ำมันไฮดรอลิก ISO VG 46"_s,
          u"26,844.00"_s, u"ส่วนลดการค้า 2%"_s, u"536.88"_s, u"ภาษีมูลค่าเพิ่ม 7%"_s, u"1,841.50"_s,
          money(localTotal), TellRealThai(2, localTotal.toDouble())}},
        {u"MR_S.zrp"_s,
         credit,
         {credit, u"(เงินเชื่อ)"_s, u"บริษัท แหลมฉบัง ชิปปิ้ง แอนด์ โลจิสติกส์ จำกัด"_s, u"ค่าขนส่งสินค้าระหว่างประเทศทางเรือ"_s,
          u"18,500.00"_s, money(creditTotal), TellRealThai(2, creditTotal.toDouble())}},
        {u"PC_S.zrp"_s,
         cash,
         {cash, u"(เงินสด)"_s, u"บริษัท ไทยคัสตอมส์ โบรกเกอร์ จำกัด"_s, u"3,500.00"_s, money(cashTotal),
          TellRealThai(2, cashTotal.toDouble())}},
        {u"IMPORT.zrp"_s,
         import2,
         {import2, order1, u"Tokai Bearing Industries Ltd."_s, u"ตลับลูกปืนเม็ดโค้งสองแถว 22210E"_s, u"JPY"_s,
          money(import2Total), TellRealThai2(2, import2Total.toDouble())}},
        // 10 crates of 48 pieces, counted in boxes of 12.
        {u"IMPORT_WH.zrp"_s, import1, {import1, u"ตลับลูกปืนเม็ดกลม 6204ZZ"_s, u"10 ลัง"_s, u"40 กล่อง"_s}},
    };
    // Each form gets DocNo and UserCode as the dialog passes them, and must show the user code
    // besides its own texts.
    for (const auto& c : cases) {
        // An empty number means the demo has no such document. The test stops here rather than
        // printing a form for nothing.
        ASSERT_FALSE(c.docNo.isEmpty()) << c.file.toStdString();
        const QString text = textOf(c.file, {{u"DocNo"_s, c.docNo}, {u"UserCode"_s, u"purch01"_s}});
        expectAll(c.file, text, c.wanted + QStringList{u"purch01"_s});
    }
}

// The voucher of a credit receipt, posted as a company that posts
// automatically would post it.
TEST_F(ShippedReports, VoucherFormPrintsTheDocumentsVoucher) {
    // The configuration's ledger accounts are set first, so the generated voucher has accounts to
    // post to. The form must then show the purchase, input VAT and payable accounts.
    db().execute(u"UPDATE Config SET GLAccPurchase = '5110-01', GLAccInputVat = '1160-01', "
                 u"GLAccPayable = '2110-01', GLAccCash = '1010-01'"_s);
    const QString credit = scalar(u"SELECT MIN(MrNo) FROM MrHd"_s);
    // The voucher is generated from the header's ID rather than its number, so the ID is read
    // first.
    const int id = db().scalar(u"SELECT ID FROM MrHd WHERE MrNo = :No"_s, {{u"No"_s, credit}}).toInt();
    const double total = db().scalar(u"SELECT Total FROM MrHd WHERE ID = :Id"_s, {{u"Id"_s, id}}).toDouble();
    server::generateVoucher(db(), server::VoucherSource::CreditReceipt, id, 1);
    const QString text =
        textOf(u"Form_GLAuto.frf"_s,
               {{u"DocNo"_s, credit}, {u"DocYear"_s, 2026}, {u"PrintCode"_s, voucherGroup(u"MR-S"_s)}});
    expectAll(u"Form_GLAuto.frf"_s, text,
              {credit, u"สมุดรายวันซื้อ"_s, u"5110-01"_s, u"1160-01"_s, u"2110-01"_s, u"เจ้าหนี้การค้า"_s,
               money(total), TellRealThai(2, total)});
}

TEST_F(ShippedReports, CostSheetPrintsTheLotsTable) {
    const QVariant lot = db().scalar(u"SELECT MIN(ImportLotNo) FROM ImHd"_s);
    const QString lotCode = scalar(u"SELECT Code FROM ImportLotNo WHERE Id = :Id"_s, {{u"Id"_s, lot}});
    // The cost sheet is computed for the smallest lot found among the imports. The test stops if
    // the sheet has fewer than two rows.
    const imports::ImportCostSheet sheet = imports::computeImportCost(db(), lot.toInt());
    ASSERT_GE(sheet.rows.size(), 2u);
    auto table = std::make_unique<data::MemoryTable>(u"CostTable"_s);
    imports::fillCostTable(*table, sheet);
    std::unique_ptr<data::MemoryTable> company;
    // The second and third header values make the title "Import Lot No : <code> - Tokai", and the
    // fourth appears in brackets, as checked below.
    report::Report r = costSheetReport(table.get(), {u"  "_s, lotCode, u"Tokai"_s, sheet.currencyCode},
                                       programSources(company));
    QTemporaryDir dir;
    report::exportPdf(r.prepare(), dir.filePath(u"c.pdf"_s));
    const QString text = test::pdfFileText(dir.filePath(u"c.pdf"_s));
    const imports::ImportCostRow& first = sheet.rows.front();
    // Baht amounts and sums print with two decimals, while the first row's cost prints with four.
    expectAll(u"RP_ShowImportCost.frf"_s, text,
              {u"รายงานต้นทุนการนำเข้า"_s, u"Import Lot No : "_s + lotCode + u" - Tokai"_s,
               u"("_s + sheet.currencyCode + u")"_s, first.code, first.thaiName, money(first.baht),
               format::formatFloat(u"#,##0.0000", first.cost), money(sheet.sumBaht),
               money(sheet.sumTotalCost), u"วันที่พิมพ์"_s});
}
