// The import-cost windows and the import document search on a company's
// data, driven as the user drives them.
#include "lookup/SearchFixture.h"

#include "imports/CostSheetView.h"
#include "imports/Fr_ImportCost.h"
#include "imports/Fr_SearchImNo.h"
#include "imports/Fr_ShowImportCost.h"
#include "imports/ImportModules.h"
#include "lookup/Fa_GetMaster.h"
#include "lookup/Fa_GetParty.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/MemoryTable.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ResultGrid.h"
#include "shell/Modules.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace zelt::test {
namespace {

class ImportForms : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        // The currency's code is what the sheet's price header shows in brackets, as in
        // "ราคา/หน่วย(USD)".
        usd = insertId(
            u("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('CURRENCY', 'USD', 'ดอลลาร์')"));
        vendor = insertId(u("INSERT INTO FrVendor (Code, Name) VALUES ('FV01', 'Osaka Pneumatics')"));
        lotId = insertId(u("INSERT INTO ImportLotNo (Code, Description) VALUES ('LOT-26', 'เรือลำที่ 1')"));
        // The worked example: two products at rate 35 and 5,250.00 of expenses.
        const int a = product("A100", "กระบอกลม");
        const int b = product("B200", "ข้อต่อลม");
        const int doc = importDocument("IM-0001", "N");
        // Duty is kept per product here: 3,500 on the A100 line and 1,000 on the B200 line.
        const int dutyA = duty(doc, 3500);
        const int dutyB = duty(doc, 1000);
        // At rate 35, 100 units for 1,000 USD comes to 35,000 baht, and 50 units for 500 USD to
        // 17,500 baht: 52,500 in all.
        line(doc, a, dutyA, 100, 1000);
        line(doc, b, dutyB, 50, 500);
        // The lot's expenses come from this payment. It is not deleted, and its one line pays
        // 5,250 with no tax.
        const int payment =
            insertId(u("INSERT INTO frmiscpdhd (importlotno, delflag) VALUES (:l, 'N')"), {{u("l"), lotId}});
        seed->execute(u("INSERT INTO frmiscpddt (frmiscpdhd, paidamount, taxamount) VALUES (:h, 5250, 0)"),
                      {{u("h"), payment}});
        // This document has no lines, so it adds no row to the cost sheet. It is found only by the
        // search in begin-balance mode.
        importDocument("BF-0002", "Y"); // a bill brought forward
    }
    int product(const char* code, const char* name) {
        return insertId(u("INSERT INTO Product (Code, ThaiName) VALUES (:c, :n)"),
                        {{u("c"), u(code)}, {u("n"), u(name)}});
    }
    int importDocument(const char* no, const char* beginBalance) {
        return insertId(
            u("INSERT INTO ImHd (ImNo, ImDate, ImportLotNo, FrVendor, Currency, ExchangeRate, Total, "
              "BeginBalance, DelFlag) VALUES (:no, :d, :l, :v, :c, 35, 1500, :b, 'N')"),
            {{u("no"), u(no)},
             {u("d"), QDate(2026, 4, 1)},
             {u("l"), lotId},
             {u("v"), vendor},
             {u("c"), usd},
             {u("b"), u(beginBalance)}});
    }
    // Each duty row gets the next number from the fixture's counter, so no two duties share a
    // DutyNo.
    int duty(int doc, double total) {
        return insertId(u("INSERT INTO ImDuty (ImHd, DutyNo, Total) VALUES (:d, :n, :t)"),
                        {{u("d"), doc}, {u("n"), ++duties}, {u("t"), total}});
    }
    void line(int doc, int productId, int dutyId, double qty, double total) {
        seed->execute(
            u("INSERT INTO ImDt (ImHd, Product, Warehouse, ImDuty, Quantity, Fraction, Total) VALUES "
              "(:d, :p, 1, :y, :q, 1, :t)"),
            {{u("d"), doc}, {u("p"), productId}, {u("y"), dutyId}, {u("q"), qty}, {u("t"), total}});
    }

    // Stands in for the dialogs a window opens. A test sets onDialog to drive each one and returns
    // its result.
    ui::ScriptedModal modal;
    int usd = 0;
    int vendor = 0;
    int lotId = 0;
    int duties = 0;
};

// Gives the displayed, formatted texts of one sheet column, top row first.
QStringList cells(const imports::TFrShowImportCost& w, int column) {
    QStringList out;
    for (int r = 0; r < w.DCost->rowCount(); ++r)
        out << w.DCost->index(r, column).data().toString();
    return out;
}

TEST_F(ImportForms, TheLotChosenShowsItsCostSheetWithItsSums) {
    // The module is built by its name "IMPORTCOST". If the widget is not the import-cost form, the
    // test stops here.
    imports::registerImportModules();
    std::unique_ptr<QWidget> created(shell::createModule(u("IMPORTCOST")));
    auto* form = qobject_cast<imports::TFrImportCost*>(created.get());
    ASSERT_TRUE(form);
    form->show();
    form->activateWindow();
    // The key clicks below reach the lot box only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_FALSE(form->AcNew->isEnabled());
    EXPECT_FALSE(form->AcSave->isEnabled());

    QStringList shown;
    // Logs each sheet by its row count. Only the two-row sheet has its figures checked, and
    // returning Accepted closes it.
    modal.onDialog = [&](QDialog& d) {
        auto& sheet = static_cast<imports::TFrShowImportCost&>(d);
        sheet.show();
        shown << QString::number(sheet.DCost->rowCount());
        if (sheet.DCost->rowCount() == 2) {
            EXPECT_EQ(cells(sheet, 0), (QStringList{u("A100"), u("B200")}));
            // The 5,250 of expenses is shared by baht value. A100 has 35,000 of 52,500, which is
            // two thirds, so it gets 3,500. B200 gets the other third, 1,750.
            EXPECT_EQ(cells(sheet, 7), (QStringList{u("3,500.00"), u("1,750.00")})); // expense
            // Baht value plus duty plus expense: A100 is 35,000 + 3,500 + 3,500 = 42,000, and B200
            // is 17,500 + 1,000 + 1,750 = 20,250.
            EXPECT_EQ(cells(sheet, 8), (QStringList{u("42,000.00"), u("20,250.00")}));
            EXPECT_EQ(sheet.DCost->headerData(3, Qt::Horizontal).toString(), u("ราคา/หน่วย(USD)"));
            EXPECT_EQ(sheet.FtCost->text(5), u("52,500.00"));
            EXPECT_EQ(sheet.FtCost->text(7), u("5,250.00"));
            EXPECT_EQ(sheet.FtCost->text(9), QString()) << "no sum of the costs per unit";
            // The first row's cost per unit is 42,000 / 100 = 420.
            EXPECT_DOUBLE_EQ(sheet.CostTable->field(u("Cost")).asFloat(), 420.0);
        }
        sheet.hide();
        return int(QDialog::Accepted);
    };
    form->BtReportClick(); // no lot yet: an empty sheet
    auto* code = form->FaGetImportLotNo1->Code;
    code->setFocus();
    // The code is typed in lower case, yet the sheet that follows finds LOT-26's two rows.
    QTest::keyClicks(code, u("lot-26"));
    form->BtReportClick(); // the lot typed is taken without leaving the box
    // The first, empty sheet comes before the lot's sheet, so the order is 0 rows and then 2.
    EXPECT_EQ(shown, (QStringList{u("0"), u("2")}));
    form->hide();
}

TEST_F(ImportForms, AnEnglishUserReadsEnglishTitles) {
    // With Thai turned off, the titles and headers must come out in English.
    config->ThaiLanguage = false;
    imports::TFrShowImportCost sheet;
    // The lot is set directly and FormShow is called without any modal run, so the sheet loads as
    // it would when shown.
    sheet.ImportLotId = lotId;
    sheet.FormShow();
    EXPECT_EQ(sheet.windowTitle(), u("Import Cost"));
    EXPECT_EQ(sheet.DCost->headerData(3, Qt::Horizontal).toString(), u("Price(USD)"));
    EXPECT_EQ(sheet.DCost->headerData(9, Qt::Horizontal).toString(), u("Cost/Unit (Baht)"));
    EXPECT_EQ(sheet.DCost->rowCount(), 2);
}

TEST_F(ImportForms, TheSumsUnderTheSheet) {
    imports::ImportCostSheet sheet;
    sheet.rows.push_back({u("A"), u("ก"), 1, 1, 1, 35, 0, 0, 35, 35});
    sheet.sumBaht = 35;
    sheet.sumTotalCost = 35;
    // While sumTotal is not set, the footers carry no Total key, but the Baht sum is still
    // formatted.
    const QHash<QString, QString> mixed = imports::costFooters(sheet);
    EXPECT_FALSE(mixed.contains(u("Total"))) << "no foreign sum across currencies";
    EXPECT_EQ(mixed.value(u("Baht")), u("35.00"));
    sheet.sumTotal = 1234.5;
    // Once sumTotal is 1234.5, the Total footer shows it with a thousands separator and two
    // decimals.
    EXPECT_EQ(imports::costFooters(sheet).value(u("Total")), u("1,234.50"));
}

TEST_F(ImportForms, TheImportDocumentSearchKeepsBillsAndDocumentsApart) {
    struct Case {
        const char* mode;
        const char* number;
        const char* vendorCode;
        QStringList found;
    };
    // An empty mode finds only the ordinary document, and "Y" finds only the begin balance. "IM-"
    // finds nothing, because the number is matched on its end. A vendor text of "XX" and a text
    // holding a quote, a percent sign and a B find nothing.
    const Case cases[] = {
        {"", "", "", {u("IM-0001")}},
        {"Y", "", "", {u("BF-0002")}},
        {"", "0001", "FV", {u("IM-0001")}}, // numbers ending with the text
        {"", "IM-", "", {}},
        {"", "", "XX", {}},
        {"", "O'B%", "", {}},
    };
    // One dialog serves every case. It is hidden after each search and shown active again before
    // the next.
    imports::TFrSearchImNo dialog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        dialog.BeginBalanceMode = u(c.mode);
        showActive(dialog);
        dialog.Code->setText(u(c.number));
        dialog.FaGetFrVendor1->Vendor->setText(u(c.vendorCode));
        dialog.BtSearchClick();
        QStringList found;
        for (int r = 0; r < dialog.DSearch->rowCount(); ++r)
            found << dialog.DSearch->index(r, 0).data().toString();
        EXPECT_EQ(found, c.found);
        dialog.hide();
    }
}

} // namespace
} // namespace zelt::test
