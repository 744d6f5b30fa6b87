// The local customer search: its filters, the blocked customers, and the
// customers without a province or a salesman.
#include "ListSearchFixture.h"

#include "lookup/F_SearchCustomer.h"
#include "lookup/Fa_GetMaster.h"
#include "lookup/Fa_GetParty.h"
#include "lookup/Fr_SearchSoNoService.h"
#include "platform/data/Query.h"
#include "platform/ui/DbIdLookup.h"

#include <QLineEdit>

namespace zelt::test {
namespace {

// Two cities, two salesmen and four customers. C003 is blocked, and C004 has neither a province
// nor a Blocked value.
class CustomerSearch : public ListSearchFixture {
protected:
    // Reads back the Id of the customer that has the given code.
    int insertIdOf(const QString& customer) {
        data::Query q(seed.get());
        q.sql() << u("Select Id From Customer Where Code = :C");
        q.setParam(u("C"), customer);
        q.open();
        return q.field(u("Id")).asInteger();
    }
    // The one-argument column is declared here, which would hide the fixture's overloads. The
    // using line below keeps the two-argument form usable as well.
    static QStringList column(lookup::TFrSearch& dialog) {
        QStringList out;
        for (int r = 0; r < dialog.DSearch->rowCount(); ++r)
            out << dialog.DSearch->index(r, 0).data().toString();
        return out;
    }
    using ListSearchFixture::column;
    void SetUp() override {
        ListSearchFixture::SetUp();
        add("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('CITY', 'BKK', 'กรุงเทพฯ')");
        add("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('CITY', 'CNX', 'เชียงใหม่')");
        add("INSERT INTO Salesman (Code, Name, Surname) VALUES ('S1', 'สมชาย', 'ใจดี')");
        add("INSERT INTO Salesman (Code, Name, Surname) VALUES ('S2', 'สมหญิง', 'รักงาน')");
        customer("C001", "ร้านทองดี", "BKK", "S1", "N", "02-111-2222");
        customer("C002", "O'Brien Trading", "CNX", "S2", "N", "053-999");
        customer("C003", "ร้านปิดแล้ว", "BKK", "S1", "Y", "");
        customer("C004", "50% Off Shop", nullptr, "S2", nullptr, ""); // no province, flag never set
    }
    void customer(const char* code, const char* name, const char* province, const char* salesman,
                  const char* blocked, const char* phone) {
        // The province and the salesman are looked up by their codes in subselects. A missing
        // province becomes a NULL Province, and a null blocked value leaves Blocked NULL.
        add("INSERT INTO Customer (Code, Name, Province, Salesman, Blocked, PhoneNo) VALUES (:C, :N, "
            "(Select Id From Misc Where GroupCode = 'CITY' And Code = :P), (Select Id From Salesman Where "
            "Code = :S), "
            ":B, :Ph)",
            {{u("C"), u(code)},
             {u("N"), u(name)},
             {u("P"), province ? QVariant(u(province)) : QVariant(QMetaType(QMetaType::QString))},
             {u("S"), u(salesman)},
             {u("B"), blocked ? QVariant(u(blocked)) : QVariant()},
             {u("Ph"), u(phone)}});
    }
};

TEST_F(CustomerSearch, FiltersBlockedCustomersAndHostileTexts) {
    lookup::TF_SearchCustomer dialog;
    showActive(dialog);
    struct Case {
        const char* name;
        const char* code;
        const char* province;
        const char* phone;
        bool showBlocked;
        QStringList codes;
    };
    // Each case row holds the name, the code, the province, the phone, whether blocked customers
    // are shown, and the codes expected. Blocked C003 appears only when ShowBlocked is set. A code
    // "C00" together with phone "111" narrows to C001. A quote or a percent sign in the name is
    // matched as typed.
    const Case cases[] = {
        {"", "", "", "", false, {u("C001"), u("C002"), u("C004")}}, // a flag never set is not blocked
        {"", "", "", "", true, {u("C001"), u("C002"), u("C003"), u("C004")}},
        {"ร้าน", "", "", "", true, {u("C001"), u("C003")}},
        {"", "", "BKK", "", false, {u("C001")}},
        {"", "C00", "", "111", false, {u("C001")}},
        {"O'Brien", "", "", "", false, {u("C002")}},
        {"50%", "", "", "", false, {u("C004")}},
        {"_", "", "", "", false, {u("C001"), u("C002"), u("C004")}}, // a wildcard, as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ShowBlocked is read by each search, so it is set before every click.
        dialog.ShowBlocked = c.showBlocked;
        dialog.Name->setText(u(c.name));
        dialog.Code->setText(u(c.code));
        dialog.Phone->setText(u(c.phone));
        dialog.FaGetProvince1->Province->setText(u(c.province));
        dialog.BtSearchClick();
        EXPECT_EQ(column(dialog, 0), c.codes);
    }
    // The Thai name and the salesman come back with the code.
    dialog.Name->setText(u("ทองดี"));
    dialog.FaGetProvince1->Province->clear();
    dialog.BtSearchClick();
    ASSERT_EQ(column(dialog, 0), QStringList{u("C001")});
    // The salesman's name and surname are joined by two blanks.
    EXPECT_EQ(column(dialog, 2).value(0), u("สมชาย  ใจดี"));
    EXPECT_EQ(column(dialog, 3).value(0), u("กรุงเทพฯ")) << "no blanks of empty address lines";
    // Choose copies the current row's code and name into the dialog's results.
    dialog.Choose();
    EXPECT_EQ(dialog.ChosenCode, u("C001"));
    EXPECT_EQ(dialog.ChosenName, u("ร้านทองดี"));
}

TEST_F(CustomerSearch, ServiceOrdersOfOneKindAndOneCustomer) {
    const auto order = [this](const char* no, const char* customer, const char* type, const char* approved) {
        add("INSERT INTO SoHd (SoNo, SoDate, SoType, Customer, Salesman, Approved, ApproveUser) VALUES (:N, "
            ":D, :T, "
            "(Select Id From Customer Where Code = :C), (Select Min(Id) From Salesman), :A, 'somchai')",
            {{u("N"), u(no)},
             {u("D"), QDate(2026, 5, 1)},
             {u("T"), u(type)},
             {u("C"), u(customer)},
             {u("A"), u(approved)}});
    };
    order("SV-001", "C001", "S", "Y");
    order("SV-002", "C002", "S", "N");
    order("SV-003", "C001", "S", "N");
    order("SO-004", "C001", "O", "N");

    lookup::TFrSearchSoNoService dialog;
    dialog.SoType = u("S");
    dialog.CustomerId = 0;
    showActive(dialog);
    dialog.BtSearchClick();
    // Only service orders (type S) are listed, from every customer while CustomerId is 0, highest
    // number first. SO-004, of type O, is left out.
    EXPECT_EQ(column(dialog), (QStringList{u("SV-003"), u("SV-002"), u("SV-001")}));

    dialog.hide();
    // The customer is set while the dialog is hidden. Showing it again fills the customer frame
    // and puts the focus on the number box.
    dialog.CustomerId = insertIdOf(u("C001"));
    showActive(dialog);
    EXPECT_EQ(dialog.FaGetCustomer1->code(), u("C001"));
    EXPECT_EQ(dialog.focusWidget(), dialog.Code);
    dialog.BtSearchClick();
    EXPECT_EQ(column(dialog), (QStringList{u("SV-003"), u("SV-001")}));
    // The first row is SV-003, which is not approved, so the text is the not-approved message.
    EXPECT_EQ(dialog.ApprovalText(), u("รายการนี้ยังไม่ได้อนุมัติ"));
    // The last row is SV-001, the approved order, so the text names its approving user and the
    // approval date.
    dialog.QSearch->last();
    EXPECT_TRUE(dialog.ApprovalText().startsWith(u("Approved User = somchai\nApproved Date = ")));
}

} // namespace
} // namespace zelt::test
