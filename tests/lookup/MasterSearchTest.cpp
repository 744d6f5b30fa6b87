// The searches of the masters on a small company: what each one lists and
// hands back, the project statuses, the work-order conditions, and texts
// that must stay values whatever they hold.

#include "SearchFixture.h"

#include "lookup/Fr_SearchMasters.h"
#include "lookup/Fr_SearchProject.h"
#include "lookup/Fr_SearchWorkorder.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/ResultGrid.h"

#include <QDate>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>

using namespace zelt;
using lookup::TFrSearch;
using test::u;

namespace {

using Factory = std::function<std::unique_ptr<TFrSearch>()>;

// Seeds one small company for every search below; the inserted texts carry quotes, percent signs,
// underscores, a backslash and Thai, so the same rows serve both the listing cases and the
// hostile-text finds.
class MasterSearch : public test::SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        // Misc rows share one table split by GroupCode; insertId hands back the new row's id,
        // which later rows store as a reference.
        const auto misc = [this](const char* group, const char* code, const char* description) {
            return insertId(u("INSERT INTO Misc (GroupCode, Code, Description) VALUES (:G, :C, :D)"),
                            {{u("G"), u(group)}, {u("C"), u(code)}, {u("D"), u(description)}});
        };
        // The currency and country ids become the foreign vendors' references, and the vendor grid
        // is expected to show their descriptions rather than the ids.
        const int usd = misc("CURRENCY", "USD", "US Dollar");
        const int jpy = misc("CURRENCY", "JPY", "Japanese Yen");
        const int us = misc("COUNTRY", "US", "สหรัฐอเมริกา");
        const int jp = misc("COUNTRY", "JP", "ญี่ปุ่น");
        // Its id is kept so that a work-order line can point at a Misc row outside the PROCESS
        // group.
        const int remark = misc("REM_PURC", "R1", "ส่วนลด 50%");
        // R1 and R2 both start with "ส่วนลด 50", so "50%" finds both only because % keeps its
        // any-text meaning; R4 "a_b" and R5 "axb" show _ matching any one character, and R3 holds
        // the lone quote.
        misc("REM_PURC", "R2", "ส่วนลด 500 บาท");
        misc("REM_PURC", "R3", "O'Brien ขอให้ส่งด่วน");
        misc("REM_PURC", "R4", "รหัส a_b");
        misc("REM_PURC", "R5", "รหัส axb");
        // Thirteen Misc rows in all (2 currencies, 2 countries, 5 remarks, 3 processes, 1 model);
        // the hostile-text test counts them afterwards to show that no typed DELETE ran.
        const int cut = misc("PROCESS", "CUT", "ตัด");
        const int weld = misc("PROCESS", "WELD", "เชื่อม");
        const int paint = misc("PROCESS", "PAINT", "ทาสี");
        const int model = misc("MODEL", "M26", "รุ่น 2026");

        const auto frVendor = [this](const char* code, const char* name, QVariant country,
                                     QVariant currency) {
            seed->execute(u("INSERT INTO FrVendor (Code, Name, Country, Currency) VALUES (:C, :N, :Co, :Cu)"),
                          {{u("C"), u(code)}, {u("N"), u(name)}, {u("Co"), country}, {u("Cu"), currency}});
        };
        frVendor("F001", "ACME Trading", us, usd);
        frVendor("F002", "โตเกียว ซัพพลาย", jp, jpy);
        // F003 has no country and no currency, so its row must still be listed, with empty text in
        // both columns; the expected order F001, F003, F002 follows the names, not the codes.
        frVendor("F003", "O'Brien Ltd", QVariant(), QVariant());

        // PC02 goes in first so a listing by code cannot pass on insertion order alone; the C
        // string "C:\\PETTY" stores one backslash, which the backslash find must match.
        for (const auto& [code, description] :
             {std::pair{"PC02", "เงินทดรองจ่าย ฝ่ายขาย"}, std::pair{"PC01", "เงินสดย่อย C:\\PETTY"}})
            seed->execute(u("INSERT INTO PrettyCash (Code, Description) VALUES (:C, :D)"),
                          {{u("C"), u(code)}, {u("D"), u(description)}});

        const auto employee = [this](const char* code, const char* name, QVariant status) {
            seed->execute(u("INSERT INTO Employee (Code, Name, Status) VALUES (:C, :N, :S)"),
                          {{u("C"), u(code)}, {u("N"), u(name)}, {u("S"), status}});
        };
        // Codes are inserted out of order; E002 has status N and E004 no status, and neither is
        // listed as still employed, which is why the o'brien find on employees finds nothing.
        employee("E003", "สมชาย", u("Y"));
        employee("E001", "สมหญิง", u("Y"));
        employee("E002", "O'Brien", u("N"));
        employee("E004", "ไม่ระบุสถานะ", QVariant());

        const auto customer = [this](const char* code, const char* name) {
            return insertId(u("INSERT INTO Customer (Code, Name, Salesman) VALUES (:C, :N, 1)"),
                            {{u("C"), u(code)}, {u("N"), u(name)}});
        };
        // Only the first customer's name contains ข้อต่อ, the text the project customer filter is
        // given.
        const int joint = customer("C001", "บริษัท ข้อต่อไทย จำกัด");
        const int acme = customer("C002", "ACME Co");
        const auto project = [this](const char* code, const char* description, QVariant cust, QDate date,
                                    QVariant closed, QVariant blocked) {
            return insertId(u("INSERT INTO Project (Code, Description, Customer, InputDate, Closed, Blocked) "
                              "VALUES (:C, :D, :Cu, :I, :Cl, :B)"),
                            {{u("C"), u(code)},
                             {u("D"), u(description)},
                             {u("Cu"), cust},
                             {u("I"), date},
                             {u("Cl"), closed},
                             {u("B"), blocked}});
        };
        // By input date the newest first is J-NEW, J-NULL, J-BLK, J-OLD; J-OLD is the only closed
        // one, J-BLK the only blocked one, and J-NULL has null customer, closed and blocked.
        const int oldJob = project("J-OLD", "งานเก่า", acme, QDate(2025, 1, 10), u("Y"), u("N"));
        newJob = project("J-NEW", "งานใหม่ 50%", joint, QDate(2026, 3, 1), u("N"), u("N"));
        project("J-NULL", "งานไม่ระบุสถานะ", QVariant(), QDate(2026, 1, 15), QVariant(), QVariant());
        project("J-BLK", "งานระงับ", joint, QDate(2025, 6, 1), u("N"), u("Y"));
        const auto item = [this](int job, const char* code, const char* description) {
            seed->execute(u("INSERT INTO ProjectItemHd (Project, Code, Description) VALUES (:P, :C, :D)"),
                          {{u("P"), job}, {u("C"), u(code)}, {u("D"), u(description)}});
        };
        // Items go in W02 before W01 to show that the listing sorts them; W09 belongs to the old
        // project and must stay out while ProjectId is the new one.
        item(newJob, "W02", "งานเดินท่อ");
        item(newJob, "W01", "งานโครงสร้าง");
        item(oldJob, "W09", "งานเก่า");

        // Longer than the 255 characters the memo grid cell is checked to show below.
        longMemo = u("คำอธิบายยาว ").repeated(30); // 360 characters
        for (const auto& [code, memo] :
             {std::pair{u("M1"), u("สั้น")}, std::pair{u("M2"), longMemo}, std::pair{u("X1"), u("อื่น")}})
            seed->execute(u("INSERT INTO ProductMemo (Code, MemoLine) VALUES (:C, :M)"),
                          {{u("C"), code}, {u("M"), memo}});

        const auto product = [this](const char* code, const char* name) {
            return insertId(u("INSERT INTO Product (Code, ThaiName) VALUES (:C, :N)"),
                            {{u("C"), u(code)}, {u("N"), u(name)}});
        };
        // The product names repeat the quote and the a_b text, so the finished-good filter meets
        // them as well.
        const int table = product("FG1", "โต๊ะไม้ O'Brien");
        const int chair = product("FG2", "เก้าอี้ a_b");
        const int bom = insertId(u("INSERT INTO BomHd (Code, Description) VALUES ('B-01', 'โต๊ะ')"));
        // Captures by reference to reach bom, model and joint; every work order shares date, BOM,
        // model, customer and quantity, varying only number, product and the two flags.
        const auto workOrder = [&](const char* no, int good, QVariant approved, QVariant clear) {
            return insertId(u("INSERT INTO WorkOrderHd (WorkOrderNo, WorkDate, BomHd, Model, Customer, "
                              "FinishedGoods, Quantity, Approved, Clear) "
                              "VALUES (:No, :D, :B, :M, :Cu, :G, 10, :A, :Cl)"),
                            {{u("No"), u(no)},
                             {u("D"), QDate(2026, 2, 1)},
                             {u("B"), bom},
                             {u("M"), model},
                             {u("Cu"), joint},
                             {u("G"), good},
                             {u("A"), approved},
                             {u("Cl"), clear}});
        };
        // WO-001 is approved and not clear, WO-002 clear and not approved, WO-003 has neither flag
        // set (null), WO-004 has both.
        const int wo1 = workOrder("WO-001", table, u("Y"), u("N"));
        const int wo2 = workOrder("WO-002", chair, u("N"), u("Y"));
        workOrder("WO-003", table, QVariant(), QVariant());
        workOrder("WO-004", chair, u("Y"), u("Y"));
        const auto step = [this](int wo, int process) {
            seed->execute(u("INSERT INTO WorkOrderDt (WorkOrderHd, Process) VALUES (:W, :P)"),
                          {{u("W"), wo}, {u("P"), process}});
        };
        // WELD is given twice and the remark once; the process search lists each process once and
        // only PROCESS rows, so WO-001 yields CUT, WELD.
        step(wo1, weld);
        step(wo1, cut);
        step(wo1, weld);
        step(wo1, remark); // not a process: stays out
        // PAINT belongs to WO-002, so it never shows for WO-001.
        step(wo2, paint);
    }

    // The values of a result column, row by row.
    static QStringList values(TFrSearch& dialog, const QString& field) {
        QStringList out;
        const int f = dialog.QSearch->fieldIndex(field);
        // An inactive query yields an empty list instead of reading cells; null cells are compared
        // in the tests with QString().
        for (int r = 0; dialog.QSearch->isActive() && r < dialog.QSearch->recordCount(); ++r)
            out << data::variantToString(dialog.QSearch->cell(r, f));
        return out;
    }

    static void typeAndSearch(TFrSearch& dialog, const QString& text) {
        // Return in the code box runs the search; the text is set in one step rather than typed
        // key by key.
        dialog.Code->setFocus();
        dialog.Code->setText(text);
        QTest::keyClick(dialog.Code, Qt::Key_Return);
    }

    // Hands back a factory rather than a dialog, so each case builds a fresh dialog and its
    // presets are set before it is shown; empty inputs leave the defaults.
    template <class Dialog> static Factory make(std::function<void(Dialog&)> inputs = {}) {
        return [inputs] {
            auto dialog = std::make_unique<Dialog>();
            if (inputs)
                inputs(*dialog);
            return std::unique_ptr<TFrSearch>(std::move(dialog));
        };
    }

    // Id of J-NEW, read by the project-item cases through lambdas that capture this.
    int newJob = 0;
    QString longMemo;
};

// Each search lists its rows in its order (by the column it hands back),
// and Enter on the last row hands that row's value back.
TEST_F(MasterSearch, EachSearchListsItsRowsAndHandsBackTheChosenOne) {
    struct Case {
        const char* name;
        Factory make;
        const char* text; // typed and searched; null: the rows listed when shown
        QStringList listed;
        const char* listedBy = nullptr; // null: the column handed back
        // Extra checks on the dialog after the listing, before the last row is chosen.
        std::function<void(TFrSearch&)> check = {};
    };
    const Case cases[] = {
        {"misc: its group only, by description",
         make<lookup::TFrSearchMisc>([](auto& d) { d.GroupCode = u("CURRENCY"); }),
         nullptr,
         {u("JPY"), u("USD")}},
        {"misc: the description handed back",
         make<lookup::TFrSearchMisc>([](auto& d) {
             d.GroupCode = u("REM_PURC");
             d.ReturnField = u("Description");
         }),
         "ส่วนลด",
         {u("ส่วนลด 50%"), u("ส่วนลด 500 บาท")}},
        {"foreign vendors with country and currency",
         make<lookup::TFrSearchFrVendor>(),
         "",
         {u("F001"), u("F003"), u("F002")},
         nullptr,
         [](TFrSearch& d) {
             // F003's null country and currency come back as empty strings, in the same row order
             // as the codes.
             EXPECT_EQ(values(d, u("Country")), (QStringList{u("สหรัฐอเมริกา"), QString(), u("ญี่ปุ่น")}));
             EXPECT_EQ(values(d, u("Currency")), (QStringList{u("US Dollar"), QString(), u("Japanese Yen")}));
         }},
        {"petty cash by code", make<lookup::TFrSearchPrettyCash>(), nullptr, {u("PC01"), u("PC02")}},
        {"employees still employed", make<lookup::TFrSearchEmployee>(), nullptr, {u("E001"), u("E003")}},
        {"the items of one project",
         make<lookup::TFrSearchProjectItemHd>([this](auto& d) { d.ProjectId = newJob; }),
         nullptr,
         {u("W01"), u("W02")}},
        {"project items by description",
         make<lookup::TFrSearchProjectItemHd>([this](auto& d) { d.ProjectId = newJob; }),
         "ท่อ",
         {u("W02")}},
        {"the processes of a work order's lines, each once",
         make<lookup::TFrSearchProcess>([](auto& d) { d.WorkOrderNo = u("WO-001"); }),
         nullptr,
         {u("CUT"), u("WELD")}},
        {"memo texts by code prefix, handed back whole",
         make<lookup::TFrSearchProdMemo>(),
         "m",
         {u("M1"), u("M2")},
         "Code",
         [this](TFrSearch& d) { EXPECT_EQ(d.DSearch->index(1, 1).data().toString(), longMemo.left(255)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TFrSearch> dialog = c.make();
        showActive(*dialog);
        // A null text means the search runs as the dialog shows, with the focus already on the
        // grid; otherwise the text is typed into the code box and searched.
        if (!c.text)
            EXPECT_EQ(dialog->focusWidget(), dialog->DgSearch); // searched at once
        else
            typeAndSearch(*dialog, u(c.text));
        // ASSERT rather than EXPECT: a wrong or empty listing ends the test here, before last()
        // below is taken on a possibly empty list.
        ASSERT_EQ(values(*dialog, c.listedBy ? u(c.listedBy) : dialog->ReturnField), c.listed);
        if (c.check)
            c.check(*dialog);
        // Read before the keys as the final row's value; Ctrl+End moves to that row and Return
        // accepts the dialog with it.
        const QString last = values(*dialog, dialog->ReturnField).last();
        QTest::keyClick(dialog->DgSearch, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(dialog->DgSearch, Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->ReturnValue, last);
    }
}

TEST_F(MasterSearch, ProjectStatusesListTheirProjectsNewestFirst) {
    struct Case {
        const char* preset;
        bool blocked;
        QStringList listed;
    };
    // Y lists only the closed J-OLD; N lists every project not closed, the null one and the
    // blocked one included; the padded " N " with PresetBlocked lists only J-BLK; an unknown X
    // lists all, as the empty preset does.
    const Case cases[] = {
        {"", false, {u("J-NEW"), u("J-NULL"), u("J-BLK"), u("J-OLD")}},
        {"N", false, {u("J-NEW"), u("J-NULL"), u("J-BLK")}}, // no flag: open
        {"Y", false, {u("J-OLD")}},
        {" N ", true, {u("J-BLK")}},
        {"X", false, {u("J-NEW"), u("J-NULL"), u("J-BLK"), u("J-OLD")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        lookup::TFrSearchProject dialog;
        dialog.StatusPreset = u(c.preset);
        dialog.PresetBlocked = c.blocked;
        showActive(dialog);
        // Every case is ordered by input date, newest first.
        EXPECT_EQ(values(dialog, u("Code")), c.listed);
    }
}

TEST_F(MasterSearch, ProjectFiltersCombineWithTheChosenStatus) {
    lookup::TFrSearchProject dialog;
    showActive(dialog);
    // Only C001's name contains ข้อต่อ, so this gives J-NEW and J-BLK, newest first.
    dialog.EdCustomer->setText(u("ข้อต่อ"));
    typeAndSearch(dialog, QString());
    EXPECT_EQ(values(dialog, u("Code")), (QStringList{u("J-NEW"), u("J-BLK")}));

    dialog.RbBlocked->setChecked(true);
    // Return in the customer box searches again, now with the blocked status.
    QTest::keyClick(dialog.EdCustomer, Qt::Key_Return);
    EXPECT_EQ(values(dialog, u("Code")), QStringList{u("J-BLK")});

    dialog.EdCustomer->clear();
    dialog.RbOpen->setChecked(true);
    // Clicking a title sorts by that column; with the closed J-OLD out, by code gives J-BLK,
    // J-NEW, J-NULL.
    emit dialog.DgSearch->titleClicked(1); // by code
    EXPECT_EQ(values(dialog, u("Code")), (QStringList{u("J-BLK"), u("J-NEW"), u("J-NULL")}));
    dialog.RbAll->setChecked(true); // the order of the click stays with another status
    // Lower-case "j-n" still matches J-NEW and J-NULL, and the order by code from the click still
    // holds.
    typeAndSearch(dialog, u("j-n"));
    EXPECT_EQ(values(dialog, u("Code")), (QStringList{u("J-NEW"), u("J-NULL")}));
    dialog.EdDescription->setText(u("50%"));
    // The description filter adds to the code text, leaving only J-NEW, whose description holds
    // 50%.
    QTest::keyClick(dialog.EdDescription, Qt::Key_Return);
    EXPECT_EQ(values(dialog, u("Code")), QStringList{u("J-NEW")});
    // Return on the grid hands back the current row's code.
    QTest::keyClick(dialog.DgSearch, Qt::Key_Return);
    EXPECT_EQ(dialog.ReturnValue, u("J-NEW"));
}

TEST_F(MasterSearch, WorkOrderConditionsJoinAsGiven) {
    struct Case {
        const char* approved;
        const char* clear;
        const char* number;
        const char* good;
        QStringList listed;
    };
    const QStringList all{u("WO-001"), u("WO-002"), u("WO-003"), u("WO-004")};
    // An approved filter of A or empty adds no approved condition, and a null flag counts as N for
    // both filters; the number matches anywhere in WorkOrderNo, and the good matches the product's
    // Thai name or its code in any case.
    const Case cases[] = {
        {"A", "", "", "", all},
        {"", "", "", "", all},
        {"Y", "", "", "", {u("WO-001"), u("WO-004")}},
        {"N", "", "", "", {u("WO-002"), u("WO-003")}}, // no flag: not approved
        {"A", "N", "", "", {u("WO-001"), u("WO-003")}},
        {"Y", "Y", "", "", {u("WO-004")}},
        {"A", "", "-003", "", {u("WO-003")}},
        {"A", "", "", "โต๊ะ", {u("WO-001"), u("WO-003")}}, // the finished good's Thai name
        {"A", "", "", "fg2", {u("WO-002"), u("WO-004")}}, // or its code
        {"N", "Y", "0", "a_b", {u("WO-002")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.approved << "|" << c.clear << "|" << c.number << "|" << c.good);
        lookup::TFrSearchWorkorder dialog;
        dialog.ApprovedFilter = u(c.approved);
        dialog.ClearFilter = u(c.clear);
        showActive(dialog);
        // This search does not query on show: the query stays inactive until searched.
        EXPECT_FALSE(dialog.QSearch->isActive());
        dialog.EdFinishedGood->setText(u(c.good));
        // Last case traced: N keeps WO-002 and WO-003, clear Y leaves WO-002, "0" is in every
        // number, and a_b is in FG2's name, so WO-002.
        typeAndSearch(dialog, u(c.number));
        EXPECT_EQ(values(dialog, u("WorkOrderNo")), c.listed);
        // Return is pressed only when something is listed; it hands back the first listed row,
        // where the grid starts.
        if (!c.listed.isEmpty()) {
            QTest::keyClick(dialog.DgSearch, Qt::Key_Return);
            EXPECT_EQ(dialog.ReturnValue, c.listed.first());
        }
    }
}

// Whatever is typed into any box of any search stays a value: the
// statement runs, and quotes, wildcards, backslashes and Thai find what
// they say ("%" and "_" keep their meaning of any text, any character).
TEST_F(MasterSearch, HostileTextsStayValues) {
    // The work-order search also gets a lone quote as its preset approved filter, so a preset is
    // tried along with the boxes.
    const std::pair<const char*, Factory> dialogs[] = {
        {"misc", make<lookup::TFrSearchMisc>([](auto& d) { d.GroupCode = u("REM_PURC"); })},
        {"foreign vendor", make<lookup::TFrSearchFrVendor>()},
        {"petty cash", make<lookup::TFrSearchPrettyCash>()},
        {"employee", make<lookup::TFrSearchEmployee>()},
        {"project item", make<lookup::TFrSearchProjectItemHd>([this](auto& d) { d.ProjectId = newJob; })},
        {"process", make<lookup::TFrSearchProcess>([](auto& d) { d.WorkOrderNo = u("WO-001"); })},
        {"memo", make<lookup::TFrSearchProdMemo>()},
        {"project", make<lookup::TFrSearchProject>()},
        {"work order", make<lookup::TFrSearchWorkorder>([](auto& d) { d.ApprovedFilter = u("'"); })},
    };
    const char* texts[] = {"O'Brien", "50%", "a_b", "ข้อต่อ", "\\", "'; DELETE FROM Misc; --", "!", "%'--"};
    for (const auto& [name, factory] : dialogs) {
        std::unique_ptr<TFrSearch> dialog = factory();
        showActive(*dialog);
        for (const char* text : texts) {
            SCOPED_TRACE(testing::Message() << name << ": " << text);
            // Fills every QLineEdit child, code box and filter boxes alike, with the same text.
            for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
                box->setText(u(text));
            EXPECT_NO_THROW(dialog->BtSearchClick());
            // Having no exception is not enough: the query must have actually run.
            EXPECT_TRUE(dialog->QSearch->isActive());
        }
    }
    // Still the thirteen Misc rows from SetUp, so the typed DELETE never ran as a statement.
    EXPECT_EQ(seed->scalar(u("SELECT COUNT(*) FROM Misc")).toInt(), 13);

    struct Find {
        Factory make;
        const char* text;
        const char* field;
        QStringList found;
    };
    // o'brien finds O'Brien Ltd in any case; 50% and a_b keep their wildcards and find two remarks
    // each; a lone quote finds only R3; a backslash finds PC01; WO-00_ matches all four numbers.
    const Find finds[] = {
        {make<lookup::TFrSearchFrVendor>(), "o'brien", "Code", {u("F003")}},
        {make<lookup::TFrSearchMisc>([](auto& d) { d.GroupCode = u("REM_PURC"); }),
         "50%",
         "Code",
         {u("R1"), u("R2")}},
        {make<lookup::TFrSearchMisc>([](auto& d) { d.GroupCode = u("REM_PURC"); }),
         "a_b",
         "Code",
         {u("R4"), u("R5")}},
        {make<lookup::TFrSearchMisc>([](auto& d) { d.GroupCode = u("REM_PURC"); }), "'", "Code", {u("R3")}},
        {make<lookup::TFrSearchPrettyCash>(), "\\", "Code", {u("PC01")}},
        {make<lookup::TFrSearchEmployee>(), "o'brien", "Code", {}},
        {make<lookup::TFrSearchWorkorder>(),
         "WO-00_",
         "WorkOrderNo",
         {u("WO-001"), u("WO-002"), u("WO-003"), u("WO-004")}},
    };
    for (const Find& f : finds) {
        SCOPED_TRACE(f.text);
        std::unique_ptr<TFrSearch> dialog = f.make();
        showActive(*dialog);
        typeAndSearch(*dialog, u(f.text));
        EXPECT_EQ(values(*dialog, u(f.field)), f.found);
    }
}

} // namespace
