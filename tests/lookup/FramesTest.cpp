// The lookup frames on a company's data, driven with keys in a small window
// as a document form holds them.
#include "SearchFixture.h"

#include "lookup/Fa_GetDocument.h"
#include "lookup/Fa_GetMaster.h"
#include "lookup/Fa_GetParty.h"
#include "masters/Dm_Product.h"
#include "platform/data/MemoryTable.h"
#include "platform/data/Query.h"
#include "platform/ui/DbChoice.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/DbNumberEdit.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Readable failure output for the Qt types the checks compare.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
// Marks a null variant with "null" so that a missing id and a filled one read differently in
// failure output.
static void PrintTo(const QVariant& v, std::ostream* os) {
    *os << (v.isNull() ? "null " : "") << v.typeName() << '(' << v.toString().toStdString() << ')';
}

namespace zelt::test {

namespace {

using lookup::TFaCodeFrame;

// A small form of lookup frames, each bound to its own field of a one-record in-memory header. An
// edit named Next sits below them and takes the focus whenever a test leaves a frame.
class FramesTest : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        product = std::make_unique<masters::TDmProduct>();
        // Every frame writes the Id it resolves into an Int field named like the frame's table.
        header.addField(QStringLiteral("Id"), data::ValueKind::Int);
        for (const char* f :
             {"Vendor", "FrVendor", "Warehouse", "LotNo", "Project", "Currency", "Customer", "Salesman",
              "TaxCode", "ImportLotNo", "Department", "Province", "PrettyCash", "Product"})
            header.addField(QString::fromLatin1(f), data::ValueKind::Int);
        header.addField(QStringLiteral("DocDate"), data::ValueKind::Date);
        header.addField(QStringLiteral("DocNo"), data::ValueKind::Text, 20);
        header.addField(QStringLiteral("Remark"), data::ValueKind::Text, 255);
        header.addField(QStringLiteral("TaxRate"), data::ValueKind::Float);
        header.addField(QStringLiteral("DelFlag"), data::ValueKind::Text, 1);
        header.addField(QStringLiteral("Posted"), data::ValueKind::Text, 1);
        header.addField(QStringLiteral("Imported"), data::ValueKind::Text, 1);
        // The table is opened with a single appended record, the row every bound frame writes
        // into.
        header.open();
        header.append();
        layout = new QVBoxLayout(&form);
        // Next stays last in the layout: add inserts each frame just above it.
        next = new QLineEdit(&form);
        next->setObjectName(QStringLiteral("Next"));
        layout->addWidget(next);
    }
    void TearDown() override {
        form.hide();
        // The product data module is released before the base fixture tears itself down.
        product.reset();
        SearchFixture::TearDown();
    }

    template <class Frame> Frame* add(const QString& field) {
        auto* frame = new Frame(&form);
        // The frame goes in at count minus one, above Next, so Next remains the field to tab to.
        layout->insertWidget(layout->count() - 1, frame);
        frame->bind(&header, field);
        // Only the first add shows the form and waits for it to be active. Later frames are shown
        // inside it.
        if (!form.isVisible()) {
            form.show();
            form.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        }
        frame->show();
        return frame;
    }

    // The user tabs into the frame, types, and tabs away.
    void typeInto(TFaCodeFrame& frame, const QString& text) {
        // Tab focus makes the frame react as it does when the user tabs in.
        frame.codeEdit()->setFocus(Qt::TabFocusReason);
        auto* edit = qobject_cast<QLineEdit*>(frame.codeEdit());
        ASSERT_TRUE(edit);
        // Selecting all and pressing Backspace clears what an earlier case left before the new
        // text is typed.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        leave();
    }
    // A key to the control of the dialog that has the focus (the dialog's
    // own idea of it: the offscreen windows do not always pass the
    // activation on to a dialog that belongs to the form).
    static void pressIn(QDialog& d, Qt::Key key) {
        QWidget* focus = d.focusWidget();
        if (!focus) {
            ADD_FAILURE() << "no focus in " << d.objectName().toStdString();
            return;
        }
        QTest::keyClick(focus, key);
    }

    // The window system gives the form the focus back when a dialog closes.
    void backToTheForm() {
        // The form is made active again after a dialog and left to process its events, so focus
        // checks see the form's state.
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        QCoreApplication::processEvents();
    }
    void leave() {
        // Tabbing to Next is what makes the frame check its code. Events are processed so that
        // check has run before the test reads the header.
        next->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    // Blocked and the import flag are variants, so a test can leave either one NULL.
    int vendor(const char* code, const QVariant& blocked, const QVariant& import = {}) {
        return insertId(u("INSERT INTO Vendor (Code, Name, Blocked, VendorImport) VALUES (:c, :n, :b, :i)"),
                        {{QStringLiteral("c"), QString::fromUtf8(code)},
                         {QStringLiteral("n"), u("ผู้ขาย ") + QString::fromUtf8(code)},
                         {QStringLiteral("b"), blocked},
                         {QStringLiteral("i"), import}});
    }

    ui::ScriptedModal modal;
    std::unique_ptr<masters::TDmProduct> product;
    data::MemoryTable header;
    QWidget form;
    QVBoxLayout* layout = nullptr;
    QLineEdit* next = nullptr;
};

// ------------------------------------------------------------------ vendor

TEST_F(FramesTest, VendorCodesResolveOrAreRefusedWithTheReason) {
    const int open = vendor("V001", QStringLiteral("N"));
    const int neverSet = vendor("V002", QVariant());
    vendor("V003", QStringLiteral("Y"));
    const int import = vendor("V004", QStringLiteral("N"), QStringLiteral("Y"));
    auto* frame = add<lookup::TFaGetVendor>(QStringLiteral("Vendor"));

    struct Case {
        const char* typed;
        bool seeImport;
        QVariant id;
        const char* message; // empty: none
    };
    // In order: V004 resolves only for a user who may see import vendors. Codes are matched
    // whatever their case. V003, blocked 'Y', is refused with the blocked message. A text with a
    // quote, a percent sign and an underscore is reported as not found, shown as typed.
    const Case cases[] = {
        {"V004", true, import, ""},
        {"v001", false, open, ""},
        {"V002", false, neverSet, ""}, // a flag never set is not blocked
        {"V003", false, {}, "ระงับการใช้งาน"},
        {"V004", false, {}, "ไม่พบรหัส : V004"}, // an import vendor, hidden from this user
        {"O'B%_", false, {}, "ไม่พบรหัส : O'B%_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        config->UserSeeImport = c.seeImport;
        // lastText keeps the last message shown, so it is cleared before each case.
        modal.clear();
        typeInto(*frame, QString::fromUtf8(c.typed));
        EXPECT_EQ(header.field(QStringLiteral("Vendor")).value(), c.id);
        EXPECT_EQ(modal.lastText(), QString::fromUtf8(c.message));
        // When a code resolves, the frame's own vendor query is on that same row.
        if (!c.id.isNull()) {
            EXPECT_EQ(frame->QVendor->field(QStringLiteral("Id")).value(), c.id);
        }
    }
}

TEST_F(FramesTest, AVendorBlockedSinceItWasChosenIsRefusedOnLeaving) {
    const int id = vendor("V001", QStringLiteral("N"));
    auto* frame = add<lookup::TFaGetVendor>(QStringLiteral("Vendor"));
    typeInto(*frame, QStringLiteral("V001"));
    ASSERT_EQ(header.field(QStringLiteral("Vendor")).value(), id);
    // The vendor is blocked in the database after it was chosen. Leaving the frame again must
    // check it anew.
    seed->execute(u("UPDATE Vendor SET Blocked = 'Y'"));

    frame->Vendor->setFocus(Qt::TabFocusReason);
    leave();
    EXPECT_EQ(modal.lastText(), u("ระงับการใช้งาน"));
    EXPECT_TRUE(header.field(QStringLiteral("Vendor")).value().isNull());
    EXPECT_EQ(frame->Vendor->text(), QString());
    // A refusal clears the header field, the edit and the name label, which shows "-".
    EXPECT_EQ(frame->LbName->text(), QStringLiteral("-"));
}

TEST_F(FramesTest, TheForeignVendorBringsItsTermsAndTax) {
    const int tax = insertId(u("INSERT INTO Tax (Code, Rate) VALUES ('ZERO', 0)"));
    const int group = insertId(u("INSERT INTO VendorGroup (Code, TaxCode) VALUES ('FR', :t)"),
                               {{QStringLiteral("t"), tax}});
    // The foreign vendor's tax code comes through its vendor group. The frame's query must carry
    // the due days, that tax code and a TaxRate field.
    const int id = insertId(u("INSERT INTO FrVendor (Code, Name, VendorGroup, DueDays) VALUES "
                              "('FV01', 'Osaka Pneumatics', :g, 60)"),
                            {{QStringLiteral("g"), group}});
    auto* frame = add<lookup::TFaGetFrVendor>(QStringLiteral("FrVendor"));
    typeInto(*frame, QStringLiteral("fv01"));
    EXPECT_EQ(header.field(QStringLiteral("FrVendor")).value(), id);
    EXPECT_EQ(frame->LbName->text(), QStringLiteral("Osaka Pneumatics"));
    EXPECT_EQ(frame->QVendor->field(QStringLiteral("DueDays")).asInteger(), 60);
    EXPECT_EQ(frame->QVendor->field(QStringLiteral("TaxCode")).asInteger(), tax);
    EXPECT_TRUE(frame->QVendor->hasField(QStringLiteral("TaxRate")));
}

// ------------------------------------------------------------ date and lot

TEST_F(FramesTest, DatesBeyondTheYearAfterTheRunYearAreReplacedByTheServerDate) {
    auto* frame = add<lookup::TFaGetDate>(QStringLiteral("DocDate"));
    const QDate today = dm->GetServerTime().date();
    struct Case {
        const char* typed;
        QDate stored;
    };
    // The last day of the year after the run year is kept, while the day after it is replaced by
    // the server date with a message. A date years back is kept.
    const Case cases[] = {
        {"31/12/2027", QDate(2027, 12, 31)}, // the run year + 1
        {"01/01/2028", today},               // + 2
        {"15/06/2020", QDate(2020, 6, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        modal.clear();
        typeInto(*frame, QString::fromLatin1(c.typed));
        EXPECT_EQ(header.field(QStringLiteral("DocDate")).asDate(), c.stored);
        // A case counts as refused when the stored date is the server date. A refused date keeps
        // the focus in the date edit.
        const bool refused = c.stored == today;
        EXPECT_EQ(modal.lastText(), refused ? u("วันที่ ไม่ถูกต้อง !!") : QString());
        EXPECT_EQ(frame->DocDate->hasFocus(), refused);
    }
}

TEST_F(FramesTest, ALotExpiringOnTheCheckDateIsTakenTheDayAfterItIsNot) {
    const int lot = insertId(
        u("INSERT INTO LotNo (Code, Description, HasExpired, ExpiredDate) VALUES ('L1', 'ล็อต', 'Y', :d)"),
        {{QStringLiteral("d"), QDate(2026, 6, 30)}});
    auto* frame = add<lookup::TFaGetLotNo>(QStringLiteral("LotNo"));
    // The lot may be taken up to and including its expiry date. On the day after, the header field
    // stays NULL and the edit is cleared.
    for (const auto& [check, taken] :
         {std::pair{QDate(2026, 6, 30), true}, std::pair{QDate(2026, 7, 1), false}}) {
        SCOPED_TRACE(check.toString().toStdString());
        frame->CheckDate = check;
        typeInto(*frame, QStringLiteral("L1"));
        EXPECT_EQ(header.field(QStringLiteral("LotNo")).value(), taken ? QVariant(lot) : QVariant());
        EXPECT_EQ(frame->LotNo->text(), taken ? QStringLiteral("L1") : QString());
    }
}

// ------------------------------------------------- warehouse, misc, project

TEST_F(FramesTest, CodesOutsideTheFramesFilterDoNotResolve) {
    const int mine = insertId(u("INSERT INTO Warehouse (Code, Name) VALUES ('WH1', 'คลังหลัก')"));
    insertId(u("INSERT INTO Warehouse (Code, Name) VALUES ('WH2', 'คลังสอง')"));
    seed->execute(u("INSERT INTO UserWarehouse (UserName, Warehouse) VALUES (7, :w)"),
                  {{QStringLiteral("w"), mine}});
    // The warehouse check is switched on in Config and reloaded, and user 7 is tied to WH1 alone,
    // so WH2 must not resolve.
    seed->execute(u("UPDATE Config SET CheckUserWarehouseFlag = 'Y'"));
    dm->ReopenConfig();
    config->UserId = 7;
    const int usd =
        insertId(u("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('CURRENCY', 'USD', 'ดอลลาร์')"));
    insertId(u("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('CITY', 'BKK', 'กรุงเทพฯ')"));
    const int open =
        insertId(u("INSERT INTO Project (Code, Description, Blocked) VALUES ('P1', 'งานหนึ่ง', NULL)"));
    insertId(u("INSERT INTO Project (Code, Description, Blocked) VALUES ('P2', 'งานสอง', 'Y')"));

    auto* warehouse = add<lookup::TFaGetWarehouse>(QStringLiteral("Warehouse"));
    auto* currency = add<lookup::TFaGetMisc>(QStringLiteral("Currency"));
    // GroupCode limits the Misc frame to currencies, so the CITY code BKK is not found.
    currency->GroupCode = QStringLiteral("CURRENCY");
    auto* project = add<lookup::TFaGetProject>(QStringLiteral("Project"));
    struct Case {
        TFaCodeFrame* frame;
        const char* field;
        const char* typed;
        QVariant id;
    };
    const Case cases[] = {
        {warehouse, "Warehouse", "WH1", mine}, {warehouse, "Warehouse", "WH2", {}},
        {currency, "Currency", "USD", usd},    {currency, "Currency", "BKK", {}},
        {project, "Project", "P1", open},      {project, "Project", "P2", {}},
        {project, "Project", "", {}}, // a project may stay empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(*c.frame, QString::fromLatin1(c.typed));
        EXPECT_EQ(header.field(QString::fromLatin1(c.field)).value(), c.id);
    }
    EXPECT_EQ(project->QProject->isActive(), false);
}

TEST_F(FramesTest, LeavingTheTaxFrameWritesTheRate) {
    const int vat = insertId(u("INSERT INTO Tax (Code, Rate) VALUES ('V7', 7)"));
    // The tax query is opened after the insert, so the list holds V7 at index 0.
    dm->QTax->open();
    auto* frame = add<lookup::TFaGetTaxCode>(QStringLiteral("TaxCode"));
    // RateField names the header field the chosen tax's rate is copied into.
    frame->RateField = QStringLiteral("TaxRate");
    frame->ListTaxCode->setFocus(Qt::TabFocusReason);
    frame->ListTaxCode->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the signal is sent by hand as a user's pick
    // would send it.
    emit frame->ListTaxCode->activated(0);
    leave();
    EXPECT_EQ(header.field(QStringLiteral("TaxCode")).value(), vat);
    EXPECT_DOUBLE_EQ(header.field(QStringLiteral("TaxRate")).asFloat(), 7.0);
}

// --------------------------------------------------------- search and keys

TEST_F(FramesTest, TheSearchWorksOnlyFromInsideTheFrameAndItsChoiceIsCheckedAsTyped) {
    vendor("V001", QStringLiteral("N"));
    vendor("V003", QStringLiteral("Y"));
    auto* frame = add<lookup::TFaGetVendor>(QStringLiteral("Vendor"));
    std::optional<QString> answer;
    int searches = 0;
    // OnSearch takes the place of the search dialog. An empty optional means the search was
    // cancelled, and a code means that code was chosen.
    frame->OnSearch = [&] {
        ++searches;
        return answer;
    };
    // The search button is enabled only while the frame's code edit has the focus. A click on it
    // before then runs no search.
    EXPECT_FALSE(frame->BtSearch->isEnabled());
    frame->BtSearch->click();
    EXPECT_EQ(searches, 0);

    frame->Vendor->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(frame->BtSearch->isEnabled());
    // Cancelled: nothing changes.
    QTest::keyClick(frame->Vendor, Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(frame->Vendor->text(), QString());

    // Chosen: the code is in the edit, the focus back in it, and leaving
    // checks it as a typed code (a blocked vendor is refused).
    answer = QStringLiteral("V003");
    frame->BtSearch->click();
    EXPECT_EQ(frame->Vendor->text(), QStringLiteral("V003"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->Vendor->hasFocus());
    leave();
    EXPECT_TRUE(header.field(QStringLiteral("Vendor")).value().isNull());
    EXPECT_EQ(modal.lastText(), u("ระงับการใช้งาน"));

    answer = QStringLiteral("V001");
    // The frame is entered again, and F5 chooses V001. Leaving resolves it, and the button is
    // disabled once the focus has moved on.
    frame->Vendor->setFocus(Qt::TabFocusReason);
    QTest::keyClick(frame->Vendor, Qt::Key_F5);
    QCoreApplication::processEvents();
    leave();
    EXPECT_FALSE(header.field(QStringLiteral("Vendor")).value().isNull());
    EXPECT_FALSE(frame->BtSearch->isEnabled());
}

TEST_F(FramesTest, EveryFrameOpensItsSearchAndTheChosenCodeResolves) {
    const auto row = [this](const char* sql) { return insertId(QString::fromUtf8(sql)); };
    struct Case {
        TFaCodeFrame* frame;
        const char* field;
        const char* code;
        int id;
    };
    // Each frame is added before its row is inserted, since a braced list is evaluated left to
    // right. Every table holds that one row, so the first listed row is the expected code.
    const QVector<Case> cases = {
        {add<lookup::TFaGetVendor>(u("Vendor")), "Vendor", "V01", vendor("V01", u("N"))},
        {add<lookup::TFaGetFrVendor>(u("FrVendor")), "FrVendor", "FV01",
         row("INSERT INTO FrVendor (Code, Name) VALUES ('FV01', 'Osaka')")},
        {add<lookup::TFaGetWarehouse>(u("Warehouse")), "Warehouse", "WH1",
         row("INSERT INTO Warehouse (Code, Name) VALUES ('WH1', 'คลังหลัก')")},
        {add<lookup::TFaGetLotNo>(u("LotNo")), "LotNo", "L1",
         row("INSERT INTO LotNo (Code, Description, HasExpired) VALUES ('L1', 'ล็อตหนึ่ง', 'N')")},
        {[this] {
             auto* currency = add<lookup::TFaGetMisc>(u("Currency"));
             currency->GroupCode = u("CURRENCY");
             return currency;
         }(),
         "Currency", "USD",
         row("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('CURRENCY', 'USD', 'ดอลลาร์')")},
        {add<lookup::TFaGetDepartment>(u("Department")), "Department", "D1",
         row("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('DEPARTMENT', 'D1', 'สำนักงานใหญ่')")},
        {add<lookup::TFaGetProvince>(u("Province")), "Province", "BKK",
         row("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('CITY', 'BKK', 'กรุงเทพฯ')")},
        {add<lookup::TFaGetProject>(u("Project")), "Project", "P1",
         row("INSERT INTO Project (Code, Description) VALUES ('P1', 'งานหนึ่ง')")},
        {add<lookup::TFaGetPrettyCash>(u("PrettyCash")), "PrettyCash", "PC1",
         row("INSERT INTO PrettyCash (Code, Description) VALUES ('PC1', 'เงินสดย่อย')")},
        {add<lookup::TFaGetImportLotNo>(u("ImportLotNo")), "ImportLotNo", "LOT-1",
         row("INSERT INTO ImportLotNo (Code, Description) VALUES ('LOT-1', 'ล็อตนำเข้า')")},
        {add<lookup::TFaGetSalesman>(u("Salesman")), "Salesman", "S1",
         row("INSERT INTO Salesman (Code, Name, Surname) VALUES ('S1', 'สมชาย', 'ใจดี')")},
        {add<lookup::TFaGetCustomer>(u("Customer")), "Customer", "C1",
         row("INSERT INTO Customer (Code, Name, Salesman) VALUES ('C1', 'ลูกค้าหนึ่ง', (Select Min(Id) From "
             "Salesman))")},
        {add<lookup::TFaGetProductService>(u("Product")), "Product", "P100",
         row("INSERT INTO Product (Code, ThaiName, ProductType) VALUES ('P100', 'กระบอกลม', 'P')")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Escape in the search changes nothing.
        modal.onDialog = [](QDialog& d) {
            d.show();
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            pressIn(d, Qt::Key_Escape);
            return d.result();
        };
        c.frame->codeEdit()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.frame->codeEdit(), Qt::Key_F5);
        QCoreApplication::processEvents();
        backToTheForm();
        // The count is per frame, because modal.clear below resets it.
        EXPECT_EQ(modal.dialogsShown(), 1);
        EXPECT_EQ(qobject_cast<QLineEdit*>(c.frame->codeEdit())->text(), QString());

        // Enter searches, Enter in the list chooses: the code comes back.
        modal.onDialog = [](QDialog& d) {
            d.show();
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            pressIn(d, Qt::Key_Return);
            pressIn(d, Qt::Key_Return);
            return d.result();
        };
        c.frame->BtSearch->click();
        backToTheForm();
        EXPECT_EQ(qobject_cast<QLineEdit*>(c.frame->codeEdit())->text(), QString::fromLatin1(c.code));
        EXPECT_TRUE(c.frame->codeEdit()->hasFocus());
        leave();
        // The chosen code is checked on leaving like a typed one, and must store the row's id.
        EXPECT_EQ(header.field(QString::fromLatin1(c.field)).value(), c.id);
        modal.clear();
    }
}

// ---------------------------------------------------------- document number

TEST_F(FramesTest, ACancelledOrImportedDocumentIsPutAwayAPostedOneStays) {
    auto* frame = add<lookup::TFaGetDocNo>(QStringLiteral("DocNo"));
    QStringList loaded;
    QString flag;
    // The form's handler: loads the document of the number; an empty one
    // starts a new document.
    frame->DocNoExit = [&](const QString& number) {
        loaded << number;
        header.edit();
        if (number.isEmpty())
            header.field(QStringLiteral("DocNo")).clear();
        for (const char* f : {"DelFlag", "Posted", "Imported"})
            header.field(QString::fromLatin1(f)).clear();
        if (!number.isEmpty() && !flag.isEmpty())
            header.field(flag).setValue(QStringLiteral("Y"));
    };
    struct Case {
        const char* flag;
        const char* message;
        bool putAway;
    };
    // A cancelled or imported document is refused with its message: the handler is called again
    // with an empty number and the edit is cleared. A posted one keeps its number with a message
    // and cannot be edited. An unflagged one is loaded silently.
    const Case cases[] = {
        {"DelFlag", "เอกสารถูกยกเลิกแล้ว", true},
        {"Imported", "เอกสารถูกถ่ายโอนมาจากระบบอื่น", true},
        {"Posted", "เอกสารถูกปิดบัญชีแล้ว", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        flag = QString::fromLatin1(c.flag);
        loaded.clear();
        modal.clear();
        typeInto(*frame, QStringLiteral("PO-001"));
        EXPECT_EQ(modal.lastText(), QString::fromUtf8(c.message));
        EXPECT_EQ(loaded, c.putAway ? QStringList({QStringLiteral("PO-001"), QString()})
                                    : QStringList({QStringLiteral("PO-001")}));
        // The document may be edited when no flag was set, or when the flagged one was put away
        // for a new document.
        EXPECT_EQ(frame->DocumentEditable, flag.isEmpty() || c.putAway);
        EXPECT_EQ(frame->DocNo->text(), c.putAway ? QString() : QStringLiteral("PO-001"));
    }
}

} // namespace

} // namespace zelt::test
