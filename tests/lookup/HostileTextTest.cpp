// What users type travels as a parameter: an apostrophe, "%", "_", Thai or
// a backslash in any search box finds the row that holds it and never
// breaks a statement.

#include "ListSearchFixture.h"

#include "lookup/F_SearchMisc.h"
#include "lookup/F_SearchSalesman.h"
#include "lookup/F_SearchWareHouse.h"
#include "lookup/Fa_SelectAttr.h"
#include "lookup/Fr_SearchAttrCode.h"
#include "lookup/Fr_SearchLotNo.h"
#include "lookup/Fr_SearchVendor.h"
#include "platform/data/Query.h"

#include <QCheckBox>
#include <QLineEdit>

#include <functional>

using namespace zelt;
using lookup::TFrListSearch;
using test::u;

namespace {

// The five texts are a single quote, the two LIKE wildcards, Thai text and a backslash. Each test
// compares the whole result list with one key, so a search that finds no row or more than one row
// fails.
const QStringList kTexts{u("O'Brien"), u("50%"), u("a_b"), u("ข้อต่อ"), u("\\")};

// For each text, one row of every master that holds it: as the start of
// the codes and descriptions searched by their beginning, inside the names
// searched by what they contain.
class HostileTexts : public test::ListSearchFixture {
protected:
    // The loop index i builds the codes that a text cannot form by itself. For example, kTexts[0]
    // gets Misc code 'H0' and warehouse code 'W0', and its vendor, lot and salesman codes are the
    // upper-cased text 'O'BRIEN'.
    void SetUp() override {
        ListSearchFixture::SetUp();
        // The group is inserted first because every VenAttrCode row below refers to its id through
        // :G.
        attrGroup = insertId(u("INSERT INTO VenAttrGroup (Code, Description) VALUES ('HG', 'ทดสอบ')"));
        for (int i = 0; i < kTexts.size(); ++i) {
            const QString t = kTexts[i];
            const QString n = QString::number(i);
            // T is the text as typed and U is the upper-cased form that codes are stored in. In
            // wraps the text as "x…y", so only a search by what a name contains can reach it, and
            // a search by its beginning cannot.
            const data::ParamList p{
                {u("T"), t}, {u("U"), t.toUpper()}, {u("In"), u("x") + t + u("y")}, {u("N"), n}};
            add("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('HOSTILE', 'H' || :N, :In)", p);
            // The vendor's id is kept to link its VendorAttribute row in the next statement.
            const int vendor = insertId(u("INSERT INTO Vendor (Code, Name) VALUES (:U, :In)"), p);
            // The group code is 'HG' followed by the upper-cased text. The "vendor: attribute
            // range" box below expects to find this vendor.
            add("INSERT INTO VendorAttribute (Vendor, GroupCode) VALUES (:V, 'HG' || :U)",
                {{u("V"), vendor}, {u("U"), t.toUpper()}});
            add("INSERT INTO Warehouse (Code, Name) VALUES ('W' || :N, :In)", p);
            // The lot description begins with the raw text, so the description box is tested as a
            // search by beginning.
            add("INSERT INTO LotNo (Code, Description, HasExpired) VALUES (:U, :T || ' lot', 'N')", p);
            // The salesman name ends with the text and the surname begins with it, so the two
            // boxes test different ends of a field.
            add("INSERT INTO Salesman (Code, Name, Surname) VALUES (:U, 'x' || :T, :T || 'y')", p);
            // This statement gets its own parameter list because it needs the group id G, which p
            // does not carry.
            add("INSERT INTO VenAttrCode (VenAttrGroup, Code, Description) VALUES (:G, 'C' || :N, :In)",
                {{u("G"), attrGroup}, {u("N"), n}, {u("In"), u("x") + t + u("y")}});
        }
    }
    // This is the id of the 'HG' group, set in SetUp; attrSearch copies it into each
    // attribute-code dialog before the dialog is shown.
    int attrGroup = 0;
};

// A dynamic_cast to a reference throws std::bad_cast when the dialog is not a D. A Box whose make
// and set disagree therefore fails loudly instead of touching the wrong widgets.
template <typename D> D& as(TFrListSearch& d) {
    return dynamic_cast<D&>(d);
}

// Each Box pairs a factory for a dialog with a setter for one search box, the result column
// holding the row's key, and a function that gives the expected key for text i. Every box runs
// against every text.
TEST_F(HostileTexts, EveryBoxOfEverySearchFindsTheRowThatHoldsTheText) {
    using Make = std::function<std::unique_ptr<TFrListSearch>()>;
    using Set = std::function<void(TFrListSearch&, const QString&)>;
    using Key = std::function<QString(int i, const QString& t)>;
    // The upper key fits the vendor, lot and salesman rows, whose codes were inserted from :U.
    const Key upper = [](int, const QString& t) { return t.toUpper(); };
    // This builds a key from the index alone, e.g. numbered("W")(3, t) gives "W3" for the
    // warehouse row of kTexts[3].
    const auto numbered = [](const char* prefix) {
        return Key([prefix](int i, const QString&) { return u(prefix) + QString::number(i); });
    };
    const auto vendorSearch = [] { return std::make_unique<lookup::TFrSearchVendor>(); };
    const auto lotSearch = [] { return std::make_unique<lookup::TFrSearchLotNo>(); };
    const auto salesmanSearch = [] { return std::make_unique<lookup::TF_SearchSalesman>(); };
    // The factory captures this because attrGroup is only known once SetUp has run.
    const auto attrSearch = [this] {
        auto d = std::make_unique<lookup::TFrSearchVenAttrCode>();
        d->AttrGroupId = attrGroup;
        return d;
    };
    struct Box {
        const char* name;
        Make make;
        Set set;
        int keyColumn;
        Key key;
    };
    // The key column depends on the dialog: 0 for vendors, warehouses and lots, 1 for misc and
    // attribute codes, and 2 for salesmen.
    const Box boxes[] = {
        {"misc: description or code",
         [] {
             auto d = std::make_unique<lookup::TF_SearchMisc>();
             d->GroupCode = u("HOSTILE");
             return d;
         },
         [](auto& d, const QString& t) { as<lookup::TF_SearchMisc>(d).Code->setText(t); }, 1, numbered("H")},
        {"vendor: code", vendorSearch,
         [](auto& d, const QString& t) { as<lookup::TFrSearchVendor>(d).Code->setText(t); }, 0, upper},
        {"vendor: name", vendorSearch,
         [](auto& d, const QString& t) { as<lookup::TFrSearchVendor>(d).Name->setText(t); }, 0, upper},
        {"vendor: attribute range", vendorSearch,
         [](auto& d, const QString& t) {
             // The attribute range is not a line edit; it is set in row 0 of the selector's group
             // query. Begin and end get the same value, so the range covers one value.
             data::Query& groups = *as<lookup::TFrSearchVendor>(d).FaSelectVendorAttr1->QAttrGroup;
             groups.setCell(0, groups.fieldIndex(u("BeginAttrCode")), t.toUpper());
             groups.setCell(0, groups.fieldIndex(u("EndAttrCode")), t.toUpper());
         },
         0, upper},
        {"warehouse: code or name", [] { return std::make_unique<lookup::TF_SearchWareHouse>(); },
         [](auto& d, const QString& t) { as<lookup::TF_SearchWareHouse>(d).Code->setText(t); }, 0,
         numbered("W")},
        {"lot: code", lotSearch,
         [](auto& d, const QString& t) { as<lookup::TFrSearchLotNo>(d).Code->setText(t); }, 0, upper},
        {"lot: description", lotSearch,
         [](auto& d, const QString& t) { as<lookup::TFrSearchLotNo>(d).Description->setText(t); }, 0, upper},
        {"salesman: code", salesmanSearch,
         [](auto& d, const QString& t) { as<lookup::TF_SearchSalesman>(d).Code->setText(t); }, 2, upper},
        {"salesman: name", salesmanSearch,
         [](auto& d, const QString& t) { as<lookup::TF_SearchSalesman>(d).SalesName->setText(t); }, 2, upper},
        {"salesman: surname", salesmanSearch,
         [](auto& d, const QString& t) { as<lookup::TF_SearchSalesman>(d).Surname->setText(t); }, 2, upper},
        {"attribute code: description containing", attrSearch,
         [](auto& d, const QString& t) { as<lookup::TFrSearchAttrCode>(d).Description->setText(t); }, 1,
         numbered("C")},
        {"attribute code: the full description", attrSearch,
         [](auto& d, const QString& t) {
             // The stored description is "x…y" in lower case and the box gets "X…Y" with the
             // full-word box checked. The expected single row therefore needs the whole
             // description to match regardless of case; for example "a_b" becomes "Xa_bY" against
             // "xa_by".
             auto& search = as<lookup::TFrSearchAttrCode>(d);
             search.CbFullWord->setChecked(true);
             search.Description->setText(u("X") + t + u("Y"));
         },
         1, numbered("C")},
    };
    for (const Box& box : boxes) {
        for (int i = 0; i < kTexts.size(); ++i) {
            // The trace names both the box and the text, so a failure shows which pair broke.
            SCOPED_TRACE(testing::Message() << box.name << ": " << kTexts[i].toStdString());
            // Each text gets a new dialog, so nothing from the previous search carries over.
            std::unique_ptr<TFrListSearch> dialog = box.make();
            // FormShow and BtSearchClick are called directly, so the dialog is searched without
            // being put on screen.
            dialog->FormShow();
            box.set(*dialog, kTexts[i]);
            dialog->BtSearchClick();
            // The expectation is exactly one row, the one seeded for text i.
            EXPECT_EQ(column(*dialog, box.keyColumn), QStringList{box.key(i, kTexts[i])});
        }
    }
}

} // namespace
