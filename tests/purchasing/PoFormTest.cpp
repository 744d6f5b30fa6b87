// The foreign purchase order form driven as the purchasing officer drives
// it: a blank order, the vendor, the department, a line typed in the grid,
// F10, and the order stored under the number the server gives.
#include "PoLifecycleFixture.h"

#include "lookup/Fa_GetDocument.h"
#include "lookup/Fa_GetMaster.h"
#include "lookup/Fa_GetParty.h"
#include "lookup/Fr_MemoLine.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/DbNumberEdit.h"
#include "platform/ui/DocGrid.h"
#include "purchasing/Fr_FrPoTran.h"
#include "purchasing/PurchaseModules.h"
#include "shell/Modules.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zelt::test {
namespace {

class PoForm : public PoLifecycleFixture {
protected:
    void SetUp() override {
        PoLifecycleFixture::SetUp();
        services = std::make_unique<MasterServices>();
        // Goods are bought under a tax code (rate 0 on an import order), and
        // every role of a unit is set, as the product master sets them.
        seed->execute(u("UPDATE Product SET TaxCode = :t"), {{u("t"), taxV0}});
        seed->execute(
            u("UPDATE ProductUnits SET SaleFlag = Coalesce(SaleFlag,'N'), PurcFlag = "
              "Coalesce(PurcFlag,'N'), SmallUnitFlag = Coalesce(SmallUnitFlag,'N'), StockUnitFlag = "
              "Coalesce(StockUnitFlag,'N')"));
    }
    void TearDown() override {
        form.reset();
        services.reset();
        PoLifecycleFixture::TearDown();
    }
    void open() {
        purchasing::registerPurchaseModules();
        form.reset(qobject_cast<purchasing::TFrFrPoTran*>(shell::createModule(u("FRPO"))));
        ASSERT_TRUE(form);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(focused(), Qt::Key(key), mods);
    }
    // Types into the focused control and moves on with Enter.
    static void typeEnter(const QString& text) {
        QTest::keyClicks(focused(), text);
        press(Qt::Key_Return);
    }

    std::unique_ptr<MasterServices> services;
    std::unique_ptr<purchasing::TFrFrPoTran> form;
};

TEST_F(PoForm, AnOrderTypedWithTheKeyboardIsStoredUnderTheServersNumber) {
    open();
    EXPECT_FALSE(form->AcSave->isEnabled());
    EXPECT_EQ(focused(), static_cast<QWidget*>(form->FaGetDate1->DocDate));

    // Date, then the number left blank: the server numbers the order.
    typeEnter(u("10/12/2026"));
    ASSERT_EQ(focused(), static_cast<QWidget*>(form->FaGetDocNo1->DocNo));
    press(Qt::Key_Return);
    EXPECT_TRUE(form->AcSave->isEnabled());
    EXPECT_FALSE(form->FaGetDocNo1->DocNo->isEnabled());

    // The vendor brings its currency and credit term.
    form->FaGetFrVendor1->Vendor->setFocus();
    typeEnter(u("fv01"));
    data::Query& hd = *form->Doc->QHd;
    EXPECT_EQ(hd.field(u("FrVendor")).asInteger(), vendor);
    EXPECT_EQ(hd.field(u("Currency")).asInteger(), usd);
    EXPECT_EQ(hd.field(u("CreditDays")).asInteger(), 60);
    EXPECT_DOUBLE_EQ(hd.field(u("TaxRate")).asFloat(), 0);

    form->FaGetDepartment1->Department->setFocus();
    typeEnter(u("IMP"));
    EXPECT_EQ(hd.field(u("Department")).asInteger(), department);

    // A line: the code, then the quantity and the price.
    form->DgDt->setFocus();
    form->DgDt->setCurrentCell(0, u("ProductCode"));
    press(Qt::Key_F2);
    typeEnter(u("P100"));
    data::Query& dt = *form->Doc->QDt;
    EXPECT_EQ(dt.field(u("Product")).asInteger(), product);
    form->DgDt->setCurrentCell(0, u("Quantity"));
    press(Qt::Key_F2);
    typeEnter(u("5"));
    form->DgDt->setCurrentCell(0, u("Price"));
    press(Qt::Key_F2);
    typeEnter(u("120"));
    EXPECT_DOUBLE_EQ(dt.field(u("Total")).asFloat(), 600);
    EXPECT_DOUBLE_EQ(hd.field(u("Total")).asFloat(), 600);

    // F10 with the focus in the grid: the question, then the order stored.
    press(Qt::Key_F10);
    EXPECT_EQ(modal.lastText(), config->SaveConfirmText);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoHd")), 1);
    EXPECT_EQ(seed->scalar(u("SELECT PoNo FROM FrPoHd")).toString(), u("FP69-0000001"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoDt")), 1);
    EXPECT_DOUBLE_EQ(seed->scalar(u("SELECT Total FROM FrPoHd")).toDouble(), 600);
    EXPECT_DOUBLE_EQ(seed->scalar(u("SELECT BackOrder FROM FrPoDt")).toDouble(), 5 * 12);
    EXPECT_EQ(lastNo(), 1);
    // And a new order is on the screen.
    EXPECT_FALSE(form->AcSave->isEnabled());
    EXPECT_TRUE(form->FaGetDocNo1->DocNo->isEnabled());
}

// Enter searches, Enter in the list chooses the newest order.
int chooseFirst(QDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    for (int i = 0; i < 2; ++i) {
        QWidget* focus = d.focusWidget();
        if (!focus)
            return QDialog::Rejected;
        QTest::keyClick(focus, Qt::Key_Return);
    }
    return d.result();
}

TEST_F(PoForm, AStoredOrderIsFoundCopiedAndCancelled) {
    const QString first = storedOrder();
    const QString second = storedOrder();
    open();
    const auto backToTheForm = [this] {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    };

    // The number search lists the newest order first; the number comes back
    // and leaving it opens the order.
    modal.onDialog = chooseFirst;
    form->FaGetDocNo1->DocNo->setFocus();
    QTest::keyClick(form->FaGetDocNo1->DocNo, Qt::Key_F5);
    QCoreApplication::processEvents();
    backToTheForm();
    EXPECT_EQ(form->FaGetDocNo1->DocNo->text(), second);
    form->FaGetDocNo1->DocNo->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(form->Doc->QHd->field(u("PoNo")).asString(), second);
    EXPECT_EQ(form->Doc->QDt->recordCount(), 2);
    EXPECT_TRUE(form->AcDel->isEnabled());

    // Cancelled with its reason.
    modal.answerInput(u("ผู้ขายยกเลิก"));
    press(Qt::Key_F8);
    EXPECT_EQ(seed->scalar(u("SELECT DelFlag FROM FrPoHd WHERE PoNo = :N"), {{u("N"), second}}).toString(),
              u("Y"));
    EXPECT_EQ(
        count(u("SELECT COUNT(*) FROM FrPoDt D Inner Join FrPoHd H On H.Id = D.FrPoHd WHERE H.PoNo = :N"),
              {{u("N"), second}}),
        0);

    // A new order copies the other one: the cancelled one cannot be chosen,
    // so the search's newest choosable order is the first.
    form->FaGetDocNo1->DocNo->setFocus();
    press(Qt::Key_Return);
    ASSERT_TRUE(form->AcCopy->isEnabled());
    modal.onDialog = [&](QDialog& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(d.focusWidget(), Qt::Key_Return); // search
        QTest::keyClick(d.focusWidget(), Qt::Key_Down);   // past the cancelled order
        QTest::keyClick(d.focusWidget(), Qt::Key_Return); // choose
        return d.result();
    };
    form->AcCopyExecute();
    backToTheForm();
    EXPECT_EQ(form->Doc->QDt->recordCount(), 2);
    EXPECT_DOUBLE_EQ(form->Doc->QHd->field(u("Total")).asFloat(), 5 * 120 + 2 * 80.5);
    EXPECT_NE(form->Doc->QHd->field(u("PoNo")).asString(), first);
}

// The discount amounts show while F11 (or the mouse on the button) is held;
// the description menu edits the line's one memo of a foreign line; the
// local order's own entries are not offered.
TEST_F(PoForm, HeldF11TheMemoMenuAndNoLocalEntries) {
    open();
    EXPECT_FALSE(form->PnLocal->isVisible());
    EXPECT_FALSE(form->PnNotes->isVisible());
    EXPECT_EQ(form->DgDt->columnMenu(u("ProductName")), form->PopDetail);
    EXPECT_EQ(form->DgDt->columnMenu(u("UnitName")), nullptr) << "no print-as text on a foreign line";

    typeEnter(u("10/12/2026"));
    press(Qt::Key_Return);
    form->FaGetFrVendor1->Vendor->setFocus();
    typeEnter(u("FV01"));
    form->DgDt->setFocus();
    form->DgDt->setCurrentCell(0, u("ProductCode"));
    press(Qt::Key_F2);
    typeEnter(u("P100"));

    EXPECT_FALSE(form->DgDt->isColumnVisible(u("DiscountAmt")));
    QTest::keyPress(focused(), Qt::Key_F11);
    EXPECT_TRUE(form->DgDt->isColumnVisible(u("DiscountAmt")));
    QTest::keyRelease(focused(), Qt::Key_F11);
    EXPECT_FALSE(form->DgDt->isColumnVisible(u("DiscountAmt")));
    QTest::mousePress(form->BtDisc, Qt::LeftButton);
    EXPECT_TRUE(form->DgDt->isColumnVisible(u("DiscountAmt")));
    QTest::mouseRelease(form->BtDisc, Qt::LeftButton);
    EXPECT_FALSE(form->DgDt->isColumnVisible(u("DiscountAmt")));

    modal.onDialog = [](QDialog& d) {
        auto* memo = qobject_cast<lookup::TFrMemoLine*>(&d);
        EXPECT_TRUE(memo);
        if (!memo)
            return int(QDialog::Rejected);
        memo->show();
        EXPECT_FALSE(memo->DBMemo2->isVisible());
        memo->DBMemo1->setPlainText(u("ขนาด 50 มม. ชุบซิงค์"));
        memo->BtOk->click();
        return memo->result();
    };
    form->MenuItem1->trigger();
    EXPECT_EQ(form->Doc->QDt->field(u("MemoLine")).asString(), u("ขนาด 50 มม. ชุบซิงค์"));
}

// Enter walks the header in the order the officer fills it, into the grid
// once there is a vendor: the foreign entries come where the local ones are
// on the local form, not after the whole form.
TEST_F(PoForm, EnterWalksTheHeaderIntoTheGrid) {
    open();
    typeEnter(u("10/12/2026"));
    const struct {
        const char* frame; // the control's parent, or the form for a plain control
        const char* control;
        const char* typed;
    } walk[] = {
        {"FaGetDocNo1", "DocNo", ""},
        {"PnHeader", "EntryType", ""},
        {"FaGetFrVendor1", "Vendor", "FV01"},
        {"FaGetMisc1", "Code", ""},
        {"PnHeader", "CanUseTax", ""},
        {"PnHeader", "ProformaNo", "PI-7"},
        {"PnHeader", "PaidType", ""},
        {"PnHeader", "Reference", ""},
        {"PnHeader", "ShipDate", ""},
        {"PnHeader", "CreditDays", ""},
        {"FaGetRemark1", "Remark", ""},
        {"FaGetProject1", "ProjectCode", ""},
        {"FaGetDepartment1", "Department", "IMP"},
    };
    for (const auto& step : walk) {
        SCOPED_TRACE(step.control);
        ASSERT_TRUE(focused());
        EXPECT_EQ(focused()->objectName(), QLatin1String(step.control));
        ASSERT_TRUE(focused()->parentWidget());
        EXPECT_EQ(focused()->parentWidget()->objectName(), QLatin1String(step.frame));
        typeEnter(QLatin1String(step.typed));
    }
    EXPECT_TRUE(form->DgDt->isAncestorOf(focused()) || focused() == form->DgDt);
    EXPECT_EQ(form->Doc->QHd->field(u("ProformaNo")).asString(), u("PI-7"));
    EXPECT_EQ(form->Doc->QHd->field(u("Department")).asInteger(), department);
}

} // namespace
} // namespace zelt::test
