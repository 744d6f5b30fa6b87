// The delivery address of a local order: the dialog opened under the order
// form's button, its box deciding whether the order keeps an address, the
// button green while it does; and the foreign order, which has none.
#include "PoSideFixture.h"

#include "lookup/Fa_GetDocument.h"
#include "lookup/Fa_GetMaster.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/GridTestSupport.h"
#include "purchasing/Fr_FrPoTran.h"
#include "purchasing/Fr_PoShip.h"
#include "server/Schema.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <cstring>
#include <functional>

namespace zelt::test {
namespace {

using purchasing::TFaGetCustomerShip;
using purchasing::TFrPoShip;

const QColor kGreen(0, 128, 0);

class PoShip : public PoSideFixture {
protected:
    void SetUp() override {
        PoSideFixture::SetUp();
        services = std::make_unique<MasterServices>();
        province =
            insertId(u("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('CITY', 'CNX', 'เชียงใหม่')"));
        seed->execute(u("UPDATE PoHd SET Department = :d"), {{u("d"), department}});
        orderId = count(u("SELECT Id FROM PoHd WHERE PoNo = 'PO-006'"));
    }
    void TearDown() override {
        form.reset();
        services.reset();
        PoSideFixture::TearDown();
    }
    // Shown and active, as the application sees it, with its focus set.
    static void show(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }));
    }
    // The local order of that number on the local order form.
    void load(const QString& number) {
        if (!form) {
            form = std::make_unique<purchasing::TFrPoTran>(purchasing::PoKind{});
            show(*form);
        }
        form->FaGetDocNo1->DocNo->setText(number);
        form->NumberStep(number);
        ASSERT_EQ(form->Doc->QHd->field(u("PoNo")).asString(), number);
    }
    // Clicks the button; drive runs in the dialog while it is on screen,
    // which is closed afterwards unless drive closed it.
    void shipDialog(const std::function<void(TFrPoShip&)>& drive) {
        modal.onDialog = [&](QDialog& d) {
            auto& dialog = dynamic_cast<TFrPoShip&>(d);
            // Under the right end of the button.
            const QPoint button = form->BtShipAddr->mapToGlobal(QPoint(0, 0));
            EXPECT_EQ(dialog.pos(), QPoint(button.x() + form->BtShipAddr->width() - dialog.width(),
                                           button.y() + form->BtShipAddr->height()));
            show(dialog);
            drive(dialog);
            if (dialog.isVisible())
                dialog.reject();
            return dialog.result();
        };
        form->BtShipAddr->click();
        modal.onDialog = nullptr;
        show(*form);
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void typeEnter(const QString& text) {
        gridtest::type(text);
        gridtest::press(Qt::Key_Return);
    }
    bool green() const { return form->BtShipAddr->palette().color(QPalette::Button) == kGreen; }
    bool ticked() const { return form->FrPoShip->FaGetCustomerShip1->UseShipAddr->isChecked(); }
    void save() {
        modal.clear();
        form->AcSave->trigger();
        EXPECT_TRUE(modal.texts().contains(config->SaveConfirmText))
            << modal.texts().join(u("|")).toStdString();
    }

    std::unique_ptr<MasterServices> services;
    std::unique_ptr<purchasing::TFrPoTran> form;
    int province = 0;
    int orderId = 0;
};

TEST_F(PoShip, TheEntriesFollowTheBoxAndHoldWhatTheirColumnsHold) {
    TFrPoShip dialog;
    TFaGetCustomerShip& f = *dialog.FaGetCustomerShip1;
    const QList<QWidget*> entries{f.Label1,         f.Address1, f.Address2, f.Address3,
                                  f.FaGetProvince1, f.Label2,   f.ZipCode,  f.Label3,
                                  f.Telephone,      f.Label4,   f.Fax};
    for (bool on : {true, false}) {
        f.UseShipAddr->setChecked(on);
        for (QWidget* w : entries)
            EXPECT_EQ(w->isEnabled(), on) << w->objectName().toStdString();
    }
    EXPECT_TRUE(f.UseShipAddr->isEnabled());

    // Text longer than its column is cut as it is typed, never refused by
    // the server at save time.
    const server::TableDef* table = nullptr;
    for (const server::TableDef& t : server::companyTables())
        if (std::strcmp(t.name, "PoShip") == 0)
            table = &t;
    ASSERT_TRUE(table);
    for (const server::ColumnDef& column : table->columns) {
        for (ui::DbEdit* e : {f.Address1, f.Address2, f.Address3, f.ZipCode, f.Telephone, f.Fax}) {
            if (e->dataField() == QLatin1String(column.name)) {
                EXPECT_EQ(e->maxLength(), column.size) << column.name;
            }
        }
    }
}

TEST_F(PoShip, TheAddressTypedIsSavedWithTheOrderAndGoesWhenItsBoxIsCleared) {
    load(u("PO-006"));
    EXPECT_TRUE(form->BtShipAddr->isVisible());
    EXPECT_FALSE(ticked());
    EXPECT_FALSE(green());

    // Ticked and typed with Enter from entry to entry; the fax is left by
    // Escape, which keeps what it holds.
    shipDialog([&](TFrPoShip& d) {
        TFaGetCustomerShip& f = *d.FaGetCustomerShip1;
        EXPECT_EQ(focused(), f.UseShipAddr);
        EXPECT_EQ(form->Doc->QShip->state(), data::DataSetState::Insert);
        EXPECT_FALSE(f.Address1->isEnabled());
        QTest::keyClick(f.UseShipAddr, Qt::Key_Space);
        QTest::keyClick(f.UseShipAddr, Qt::Key_Return);
        EXPECT_EQ(focused(), f.Address1);
        typeEnter(u("99/1 ถนนห้วยแก้ว"));
        typeEnter(u("ตำบลสุเทพ"));
        typeEnter(u("อำเภอเมือง"));
        EXPECT_EQ(focused(), f.FaGetProvince1->codeEdit());
        typeEnter(u("cnx"));
        EXPECT_EQ(f.FaGetProvince1->LbName->text(), u("เชียงใหม่"));
        typeEnter(u("50200"));
        typeEnter(u("053-555-123"));
        EXPECT_EQ(focused(), f.Fax);
        gridtest::type(u("053-555-124"));
        QTest::keyClick(f.Fax, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(form->Doc->UseShipAddr);
    EXPECT_TRUE(green());

    save();
    const QString row = u("SELECT %1 FROM PoShip WHERE PoHd = :h");
    const data::ParamList order{{u("h"), orderId}};
    const std::pair<const char*, QVariant> stored[] = {
        {"ShipAddr1", u("99/1 ถนนห้วยแก้ว")},
        {"ShipAddr2", u("ตำบลสุเทพ")},
        {"ShipAddr3", u("อำเภอเมือง")},
        {"Province", province},
        {"ZipCode", u("50200")},
        {"PhoneNo", u("053-555-123")},
        {"FaxNo", u("053-555-124")},
    };
    for (const auto& [column, value] : stored)
        EXPECT_EQ(seed->scalar(row.arg(QLatin1String(column)), order).toString(), value.toString()) << column;
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM PoShip")), 1);
    // The next order starts without an address.
    EXPECT_FALSE(ticked());
    EXPECT_FALSE(green());

    // Loaded again: ticked, green, the address in the dialog.
    load(u("PO-006"));
    EXPECT_TRUE(ticked());
    EXPECT_TRUE(green());

    // A foreign order of the same run keeps no address, whatever its box
    // and its ship row say; its form offers no button for one.
    EXPECT_TRUE(purchasing::TFrFrPoTran().BtShipAddr->isHidden());
    auto foreign = foreignOrder();
    fill(*foreign, {{5, 120}});
    foreign->QShip->edit();
    foreign->QShip->setValue(u("ShipAddr1"), u("Osaka port"));
    foreign->UseShipAddr = true;
    ASSERT_EQ(foreign->save().outcome, purchasing::PoSaveOutcome::Saved);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM PoShip")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM PoShip WHERE PoHd = :h"), order), 1);

    // The box cleared: the stored address goes with the save.
    shipDialog([&](TFrPoShip& d) {
        TFaGetCustomerShip& f = *d.FaGetCustomerShip1;
        EXPECT_EQ(focused(), f.UseShipAddr) << "not where the last visit left it";
        EXPECT_EQ(f.Address1->text(), u("99/1 ถนนห้วยแก้ว"));
        EXPECT_TRUE(f.Address1->isEnabled());
        QTest::keyClick(f.UseShipAddr, Qt::Key_Space);
        EXPECT_FALSE(f.Address1->isEnabled());
        QTest::keyClick(f.UseShipAddr, Qt::Key_Escape);
    });
    EXPECT_FALSE(form->Doc->UseShipAddr);
    EXPECT_FALSE(green());
    save();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM PoShip")), 0);
}

TEST_F(PoShip, OnABlankOrderTheButtonTakesTheNumberFirst) {
    load(u("PO-006"));
    form->AcNewExecute();
    // No number typed (and none given by the server): no order to deliver,
    // so no dialog whose address the next number would drop.
    modal.clear();
    shipDialog([](TFrPoShip&) { ADD_FAILURE() << "no dialog without an order"; });
    EXPECT_EQ(modal.dialogsShown(), 0);
    EXPECT_TRUE(modal.texts().contains(u("จะต้องป้อนเลขที่เอกสาร")));
    EXPECT_TRUE(form->Doc->NumberPending);

    // A number typed: the new order of that number gets the address.
    form->FaGetDocNo1->DocNo->setText(u("PO-100"));
    shipDialog([](TFrPoShip& d) { QTest::keyClick(d.FaGetCustomerShip1->UseShipAddr, Qt::Key_Space); });
    EXPECT_EQ(modal.dialogsShown(), 1);
    EXPECT_TRUE(form->Doc->IsNewDocument);
    EXPECT_EQ(form->Doc->QHd->field(u("PoNo")).asString(), u("PO-100"));
    EXPECT_TRUE(green());
}

} // namespace
} // namespace zelt::test
