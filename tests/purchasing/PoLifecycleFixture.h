#pragma once

// A company with what a foreign purchase order needs, seeded as the demo
// company is: the numbering row of "FRPO-P" (prefix "FP" and the Buddhist
// year, twelve characters, run by the server) with "FRPO-" mapped onto it, a
// foreign vendor in dollars, a department, a receiving warehouse and a
// product bought by the box of 12.
#include "lookup/SearchFixture.h"

#include "masters/Dm_Misc.h"
#include "masters/Dm_Product.h"
#include "masters/Dm_Service.h"
#include "masters/Dm_Vendor.h"
#include "platform/data/Query.h"
#include "platform/ui/Modal.h"
#include "purchasing/PoDocument.h"

namespace zelt::test {

// Answers as the scripted handler does; a step given to beforeYes runs once,
// when the next question is put (another user acting meanwhile).
class HookedModal : public ui::ScriptedModal {
public:
    std::function<void()> beforeYes;
    QMessageBox::StandardButton message(const ui::MessageRequest& request) override {
        if (beforeYes && (request.buttons & QMessageBox::Yes)) {
            const std::function<void()> step = std::move(beforeYes);
            beforeYes = nullptr;
            step();
        }
        return ScriptedModal::message(request);
    }
};

// The master-data services the order forms look codes up through, as
// start-up makes them (and ends them in the reverse order).
struct MasterServices {
    masters::TDmProduct product;
    masters::TDmService service;
    masters::TDmMisc misc;
    masters::TDmVendor vendor;
};

class PoLifecycleFixture : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        usd = insertId(
            u("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('CURRENCY', 'USD', 'ดอลลาร์สหรัฐ')"));
        department = insertId(
            u("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('DEPARTMENT', 'IMP', 'ฝ่ายนำเข้า')"));
        taxV0 = insertId(u("INSERT INTO Tax (Code, Rate) VALUES ('V0', 0)"));
        seed->execute(u("UPDATE Config SET PO_Approved = 'N', MainCurrencyId = :c"), {{u("c"), usd}});
        dm->MainCurrencyId = usd; // as the next connect reads it
        vendor = insertId(u("INSERT INTO FrVendor (Code, Name, Currency, DueDays) VALUES ('FV01', 'Osaka "
                            "Pneumatics', :c, 60)"),
                          {{u("c"), usd}});
        warehouse = insertId(u("INSERT INTO Warehouse (Code, Name, flagin) VALUES ('WH1', 'คลังหลัก', 'Y')"));
        product = insertId(u("INSERT INTO Product (Code, ThaiName, ProductType, LotControl, DefaultWH) "
                             "VALUES ('P100', 'กระบอกลม', 'P', 'N', :w)"),
                           {{u("w"), warehouse}});
        insertId(u("INSERT INTO ProductUnits (Product, UnitName, Fraction, SmallUnitFlag) VALUES (:p, 'ชิ้น', "
                   "1, 'Y')"),
                 {{u("p"), product}});
        box =
            insertId(u("INSERT INTO ProductUnits (Product, UnitName, Fraction, PurcFlag) VALUES (:p, 'กล่อง', "
                       "12, 'Y')"),
                     {{u("p"), product}});
        numbering = insertId(u("INSERT INTO DocumentNo (Code, Description, Prefix, LastNo, DocumentLength, "
                               "AutoRun, DocYear, DocType) VALUES ('FRPO-P', 'ใบสั่งซื้อสินค้าต่างประเทศ', "
                               "'FP69-', 0, 12, 'Y', 2026, 'FRPO')"));
        seed->execute(u("INSERT INTO DocNoConvert (Code, DocYear, DocumentNo) VALUES ('FRPO-', 2026, :d)"),
                      {{u("d"), numbering}});
        // Some log rows first, so that the log's identities are not the
        // orders'.
        for (int i = 0; i < 5; ++i)
            seed->execute(u("INSERT INTO UserLog (UserId, FunctionListId, DocumentId) VALUES (9, 10, 0)"));

        config->UserId = 7;
        config->MenuId = 1;
        config->AddRight = config->ModifyRight = config->DeleteRight = config->Approve_PO = true;
        config->SaveConfirmText = u("บันทึกข้อมูล ?");
        config->DeleteConfirmText = u("ลบข้อมูล ?");
    }

    std::unique_ptr<purchasing::PoDocument> foreignOrder(shell::TDM* on = nullptr) {
        purchasing::PoKind kind;
        kind.foreign = true;
        auto doc = std::make_unique<purchasing::PoDocument>(kind, on ? *on : *dm, *config);
        doc->prepare();
        doc->newDocument();
        return doc;
    }

    // A new order of the vendor, dated in the run year, with its lines
    // (quantity in boxes, price) and the empty line a new order starts with
    // left at the end.
    void fill(purchasing::PoDocument& doc, const QVector<QPair<double, double>>& lines) {
        ASSERT_EQ(doc.openNumber(QString()), purchasing::PoNumberStep::Opened);
        data::Query& hd = *doc.QHd;
        hd.edit();
        hd.setValue(u("PoDate"), QDate(2026, 12, 10));
        hd.setValue(u("ShipDate"), QDate(2027, 1, 20));
        hd.setValue(u("FrVendor"), vendor);
        hd.setValue(u("Currency"), usd);
        hd.setValue(u("CreditDays"), 60);
        hd.setValue(u("Department"), department);
        hd.setValue(u("TaxCode"), taxV0);
        hd.setValue(u("TaxRate"), 0);
        hd.setValue(u("Price_IE"), u("E"));
        hd.setValue(u("ProformaNo"), u("PI-2026-118"));
        data::Query& dt = *doc.QDt;
        for (const auto& [quantity, price] : lines) {
            dt.last();
            dt.edit();
            dt.setValue(u("ProductType"), u("P"));
            dt.setValue(u("Product"), product);
            dt.setValue(u("ProductUnits"), box);
            dt.setValue(u("Fraction"), 12);
            dt.setValue(u("Warehouse"), warehouse);
            dt.setValue(u("Quantity"), quantity);
            dt.setValue(u("Price"), price);
            dt.setValue(u("Discount"), QString());
            dt.setValue(u("TaxCode"), taxV0);
            dt.setValue(u("TaxRate"), 0);
            dt.post();
            dt.append();
            dt.setValue(u("ProductType"), u("P"));
        }
    }

    // A stored order of two lines (5 boxes at 120, 2 boxes at 80.50); its
    // number.
    QString storedOrder() {
        auto doc = foreignOrder();
        fill(*doc, {{5, 120}, {2, 80.5}});
        EXPECT_EQ(doc->save().outcome, purchasing::PoSaveOutcome::Saved);
        return doc->PrintNo;
    }

    int count(const QString& sql, const data::ParamList& params = {}) {
        return seed->scalar(sql, params).toInt();
    }
    int lastNo() { return count(u("SELECT LastNo FROM DocumentNo WHERE Code = 'FRPO-P'")); }

    HookedModal modal;
    int usd = 0;
    int department = 0;
    int taxV0 = 0;
    int vendor = 0;
    int warehouse = 0;
    int product = 0;
    int box = 0;
    int numbering = 0;
};

} // namespace zelt::test
