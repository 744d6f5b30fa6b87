// The price cell of the order forms: F7 and the price menu put a chosen
// earlier price into the line as a typed price would; the foreign form
// offers neither the vendor's last prices nor the purchase history.
#include "PoSideFixture.h"

#include "lookup/Fa_GetDocument.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DocGrid.h"
#include "platform/ui/ResultGrid.h"
#include "purchasing/Fr_FrPoTran.h"
#include "purchasing/Fr_LastPrice.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

namespace zelt::test {
namespace {

class PoSideForm : public PoSideFixture {
protected:
    void SetUp() override {
        PoSideFixture::SetUp();
        services = std::make_unique<MasterServices>();
    }
    void TearDown() override {
        form.reset();
        services.reset();
        PoSideFixture::TearDown();
    }
    // Shows the form on the stored order of that number, on its first line's
    // price cell.
    void open(purchasing::TFrPoTran* made, const QString& number) {
        form.reset(made);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->FaGetDocNo1->DocNo->setText(number);
        form->NumberStep(number);
        ASSERT_EQ(form->Doc->QHd->field(u("PoNo")).asString(), number);
        form->DgDt->setFocus();
        form->DgDt->setCurrentCell(0, u("Price"));
    }
    // Answers the next price dialog by a double click on that row; keeps its
    // caption.
    void chooseRow(int row) {
        modal.onDialog = [this, row](QDialog& d) {
            captions << d.windowTitle();
            auto& list = dynamic_cast<purchasing::TFrPriceList&>(d);
            d.show();
            list.DgPrice->selectRecord(row);
            list.Choose();
            return d.result();
        };
    }
    double linePrice() const { return form->Doc->QDt->field(u("Price")).asFloat(); }

    std::unique_ptr<MasterServices> services;
    std::unique_ptr<purchasing::TFrPoTran> form;
    QStringList captions;
};

TEST_F(PoSideForm, F7AndThePriceMenuPutAChosenPriceIntoTheLine) {
    open(new purchasing::TFrPoTran(purchasing::PoKind{}), u("PO-001"));
    EXPECT_TRUE(form->MnLastPriceVendor->isVisible());
    // A right click in the price editor shows the price menu.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_TRUE(form->DgDt->currentEditor());
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2),
                            form->DgDt->currentEditor()->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(form->DgDt->currentEditor(), &click);
    EXPECT_TRUE(form->PmPrice->isVisible());
    form->PmPrice->hide();

    // F7: the purchase history; the cash purchase by the piece goes into the
    // box line as it is, and the line's amounts follow.
    chooseRow(2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    ASSERT_EQ(modal.dialogsShown(), 1);
    EXPECT_EQ(captions.last(), u("ประวัติการซื้อ : กระบอกลม ของลูกค้า : ไทยนิวเมติกส์"));
    EXPECT_DOUBLE_EQ(linePrice(), 10.25);
    EXPECT_DOUBLE_EQ(form->Doc->QDt->field(u("ProductAmount")).asFloat(), 5 * 10.25);
    EXPECT_EQ(form->DgDt->currentField(), u("Price"));

    // The menu: the vendor's newest receipt price, then any vendor's.
    chooseRow(0);
    form->MnLastPriceVendor->trigger();
    EXPECT_DOUBLE_EQ(linePrice(), 112);
    form->MnLastPriceAll->trigger();
    EXPECT_DOUBLE_EQ(linePrice(), 95);
    EXPECT_EQ(form->DgDt->currentField(), u("Price"));

    // A list left without a choice leaves the price.
    modal.onDialog = [](QDialog&) { return int(QDialog::Rejected); };
    form->MnLastPriceAll->trigger();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_DOUBLE_EQ(linePrice(), 95);
}

TEST_F(PoSideForm, TheForeignFormHasNoVendorLastPriceNorHistory) {
    const QString number = storedOrder();
    open(new purchasing::TFrFrPoTran, number);
    EXPECT_FALSE(form->MnLastPriceVendor->isVisible());
    EXPECT_TRUE(form->MnLastPriceAll->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    form->MnLastPriceVendor->trigger();
    EXPECT_EQ(modal.dialogsShown(), 0);
    chooseRow(0);
    form->MnLastPriceAll->trigger();
    EXPECT_EQ(modal.dialogsShown(), 1);
    EXPECT_DOUBLE_EQ(linePrice(), 95);
}

} // namespace
} // namespace zelt::test
