/*
 * Checks the id lookup edit: a field holding a vendor id is shown as the vendor's code with its
 * name in a label, a typed code is resolved back to an id, and refused codes clear the field or
 * stop a post. The same tests run over three row sources built from one vendor list, a filtered
 * in-memory table, resolver functions and a scratch database table, each able to hide blocked
 * vendors. The Lookup fixture binds the edit to a three-row header after installing the source and
 * switching the filter on. LookupSql then covers the database-only settings: a custom select,
 * filters with their own parameters, a description field and a refusal message.
 */
#include "ControlsTestSupport.h"

#include "platform/data/Database.h"
#include "platform/ui/DbIdLookup.h"
#include "support/TestServer.h"

#include <QLabel>
#include <QSignalSpy>

#include <memory>

using namespace zelt;
using namespace zelt::ui;
using namespace zelt::ui::testing;
using data::DataSetState;
using data::ValueKind;

namespace {

// One vendor as every source stores it; blocked holds "Y" or "N".
struct VendorRow {
    int id;
    const char* code;
    const char* name;
    const char* blocked;
};

// The vendors every source offers; V003 is blocked.
const VendorRow vendors[] = {
    {1, "V001", "บริษัท ก จำกัด", "N"},    {2, "V002", "Beta Co", "N"}, {3, "V003", "Blocked Co", "Y"},
    {4, "O'BRIEN", "O'Brien Ltd", "N"}, {5, "ก001", "ร้านไทย", "N"},
};

// Where the lookup edit finds its rows; each source can hide blocked vendors,
// the way the frames' filters do.
class Source {
public:
    virtual ~Source() = default;
    virtual const char* name() const = 0;
    // Points the edit at this source's rows; called once, before the edit is bound.
    virtual void install(DbIdLookup& edit) = 0;
    // Turns the hiding of blocked vendors on or off; the tests expect this to affect only the next
    // typed code, not the row already shown.
    virtual void hideBlocked(DbIdLookup& edit, bool on) = 0;
};

// Columns are created in the order Id, Code, Name, Blocked, and ResolverSource reads cells by
// those positions 0 to 3.
data::MemoryTable* vendorTable(QObject* parent) {
    auto* t = new data::MemoryTable(QStringLiteral("MVendor"), parent);
    t->addField(QStringLiteral("Id"), ValueKind::Int);
    t->addField(QStringLiteral("Code"), ValueKind::Text, 20);
    t->addField(QStringLiteral("Name"), ValueKind::Text, 60);
    t->addField(QStringLiteral("Blocked"), ValueKind::Text, 1);
    t->open();
    for (const VendorRow& v : vendors)
        addRow(*t, {{"Id", v.id}, {"Code", u8(v.code)}, {"Name", u8(v.name)}, {"Blocked", u8(v.blocked)}});
    return t;
}

class ListSource : public Source {
public:
    const char* name() const override { return "list data set"; }
    void install(DbIdLookup& edit) override {
        list_ = vendorTable(&edit);
        edit.setLookupFields(QStringLiteral("Id"), QStringLiteral("Code"), QStringLiteral("Name"));
        edit.setLookupList(list_);
    }
    void hideBlocked(DbIdLookup& edit, bool on) override {
        if (on)
            edit.setLookupList(list_, [](const data::DataSet& l, int row) {
                return l.cell(row, l.fieldIndex(QStringLiteral("Blocked"))).toString() != QStringLiteral("Y");
            });
        else
            edit.setLookupList(list_);
    }

private:
    data::MemoryTable* list_ = nullptr;
};

class ResolverSource : public Source {
public:
    const char* name() const override { return "resolver functions"; }
    void install(DbIdLookup& edit) override {
        list_ = vendorTable(&edit);
        // Builds the edit's row from the Id, Code and Name columns of one table row.
        auto rowOf = [this](int r) {
            return LookupRow{list_->cell(r, 0), list_->cell(r, 1).toString(), list_->cell(r, 2).toString()};
        };
        edit.setResolvers(
            [this, rowOf](const QString& code) -> std::optional<LookupRow> {
                for (int r = 0; r < list_->recordCount(); ++r)
                    if (list_->cell(r, 1).toString() == code &&
                        !(hide_ && list_->cell(r, 3).toString() == QStringLiteral("Y")))
                        return rowOf(r);
                return std::nullopt;
            },
            [this, rowOf](const QVariant& id) -> std::optional<LookupRow> {
                for (int r = 0; r < list_->recordCount(); ++r)
                    if (list_->cell(r, 0).toInt() == id.toInt())
                        return rowOf(r);
                return std::nullopt;
            });
    }
    // Only flips the flag; both resolvers read it on every call, so no reinstall is needed.
    void hideBlocked(DbIdLookup&, bool on) override { hide_ = on; }

private:
    data::MemoryTable* list_ = nullptr;
    bool hide_ = false;
};

class DatabaseSource : public Source {
public:
    // Creates the Vendor table with the dialect's type names and inserts every vendor through
    // bound parameters, so quotes in codes and names need no escaping.
    DatabaseSource() {
        db.setServer(scratch.server());
        db.setDatabaseName(scratch.name());
        db.open();
        const data::Dialect& d = db.dialect();
        db.execute(QStringLiteral("CREATE TABLE Vendor (Id %1, Code %2, Name %3, Blocked %4)")
                       .arg(d.typeSql(data::ColType::Id, 0), d.typeSql(data::ColType::Text, 20),
                            d.typeSql(data::ColType::Text, 60), d.typeSql(data::ColType::Flag, 1)));
        for (const VendorRow& v : vendors)
            db.execute(
                QStringLiteral("INSERT INTO Vendor (Id, Code, Name, Blocked) VALUES (:Id, :Code, :Name, :B)"),
                {{QStringLiteral("Id"), v.id},
                 {QStringLiteral("Code"), u8(v.code)},
                 {QStringLiteral("Name"), u8(v.name)},
                 {QStringLiteral("B"), u8(v.blocked)}});
    }
    const char* name() const override { return "table of a database"; }
    void install(DbIdLookup& edit) override {
        edit.setLookupDatabase(&db);
        edit.setLookupFields(QStringLiteral("Id"), QStringLiteral("Code"), QStringLiteral("Name"));
        edit.setLookupTable(QStringLiteral("Vendor"));
    }
    void hideBlocked(DbIdLookup& edit, bool on) override {
        // Filter text in SQL; an empty string removes it.
        edit.setFilter(on ? QStringLiteral("Blocked <> 'Y'") : QString());
    }

    // Declared before db, so the scratch database exists when db's constructor body opens it and
    // outlives db on destruction.
    zelt::test::ScratchDatabase scratch;
    data::Database db{QStringLiteral("lookup")};
};

enum class SourceKind { List, Resolver, Database };

std::unique_ptr<Source> makeSource(SourceKind kind) {
    switch (kind) {
    case SourceKind::List:
        return std::make_unique<ListSource>();
    case SourceKind::Resolver:
        return std::make_unique<ResolverSource>();
    case SourceKind::Database:
        return std::make_unique<DatabaseSource>();
    }
    // Reached only for a value outside the three enumerators.
    return nullptr;
}

// An order header whose Vendor column holds a vendor id: vendor 1, the
// blocked vendor 3, and none.
class Lookup : public FormTest, public ::testing::WithParamInterface<SourceKind> {
protected:
    // Header rows: vendor 1, blocked vendor 3, and a null vendor, with the first current. The
    // filter is already on when the edit is bound, so the first shown row is checked against it.
    Lookup()
        : source(makeSource(GetParam())) {
        hd.addField(QStringLiteral("Vendor"), ValueKind::Int);
        hd.addField(QStringLiteral("Remark"), ValueKind::Text, 40);
        hd.open();
        addRow(hd, {{"Vendor", 1}});
        addRow(hd, {{"Vendor", 3}});
        addRow(hd, {{"Vendor", QVariant()}});
        hd.first();
        edit = add(new DbIdLookup);
        source->install(*edit);
        source->hideBlocked(*edit, true);
        edit->setDescriptionLabel(label = add(new QLabel));
        edit->bind(&hd, QStringLiteral("Vendor"));
    }

    // The user replaces the code and leaves the edit.
    void typeCode(const QString& code) {
        enter(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, code);
        leave();
    }

    std::unique_ptr<Source> source;
    data::MemoryTable hd{QStringLiteral("QHd")};
    DbIdLookup* edit = nullptr;
    QLabel* label = nullptr;
};

// A stored id is shown even if the filter now refuses it, a null id shows empty text and "-", and
// only browsing never switches hd into editing; once hd is closed the edit clears and refuses
// changes.
TEST_P(Lookup, ShowsTheStoredRowEvenWhenTheFilterWouldRefuseIt) {
    EXPECT_EQ(edit->text(), QStringLiteral("V001"));
    EXPECT_EQ(label->text(), u8("บริษัท ก จำกัด"));
    hd.next();
    EXPECT_EQ(edit->text(), QStringLiteral("V003")) << "blocked since the order was saved";
    EXPECT_EQ(label->text(), QStringLiteral("Blocked Co"));
    hd.next();
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(label->text(), QStringLiteral("-"));
    EXPECT_EQ(hd.state(), DataSetState::Browse);

    hd.close();
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(label->text(), QStringLiteral("-"));
    EXPECT_FALSE(edit->canModify());
}

// Lowercase is shown upper-cased, the apostrophe and Thai codes resolve unchanged, codeAccepted
// fires once with the id, and no message box appears.
TEST_P(Lookup, AcceptsACodeThatExistsAndPassesTheFilter) {
    struct Case {
        const char* typed;
        int id;
        const char* shown;
        const char* description;
    };
    const Case cases[] = {
        {"v002", 2, "V002", "Beta Co"},
        {"o'brien", 4, "O'BRIEN", "O'Brien Ltd"},
        {"ก001", 5, "ก001", "ร้านไทย"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.typed);
        QSignalSpy accepted(edit, &DbIdLookup::codeAccepted);
        typeCode(u8(tc.typed));
        EXPECT_EQ(hd.value(QStringLiteral("Vendor")), tc.id);
        EXPECT_EQ(hd.state(), DataSetState::Edit);
        EXPECT_EQ(edit->text(), u8(tc.shown));
        EXPECT_EQ(label->text(), u8(tc.description));
        ASSERT_EQ(accepted.count(), 1);
        EXPECT_EQ(accepted.first().at(0), tc.id);
    }
    EXPECT_TRUE(modal.messages().isEmpty());
}

TEST_P(Lookup, RefusesACodeThatDoesNotExistOrFailsTheFilterAndClearsTheField) {
    // An unknown code, a blocked code, and two texts holding quotes and SQL comment marks, which
    // must be looked up as plain codes and refused.
    const char* cases[] = {"NOPE", "V003", "X' OR '1'='1", "V001'--"};
    for (const char* typed : cases) {
        SCOPED_TRACE(typed);
        // Undoes the previous iteration's cleared field, so each case starts from vendor 1.
        hd.cancel();
        ASSERT_EQ(hd.value(QStringLiteral("Vendor")), 1);
        QSignalSpy refused(edit, &DbIdLookup::codeRefused);
        typeCode(u8(typed));
        EXPECT_TRUE(hd.field(QStringLiteral("Vendor")).isNull());
        EXPECT_EQ(edit->text(), QString());
        EXPECT_EQ(label->text(), QStringLiteral("-"));
        ASSERT_EQ(refused.count(), 1);
        // The refused signal carries the typed text upper-cased.
        EXPECT_EQ(refused.first().at(0).toString(), u8(typed).toUpper());
    }
}

// A refused code makes each post throw AbortError until the user answers: the message shows once,
// hd stays in Edit with a null vendor, and focus stays in the edit. Typing a valid code or
// pressing Escape then lets the post store the result.
TEST_P(Lookup, ARefusedCodeStopsThePostUntilTheUserAnswersIt) {
    enum class Path { LeavingTheField, Enter, SaveKeyInTheEdit };
    struct Case {
        const char* name;
        Path path;
        // Tested by its first character, so an empty string takes the Escape branch.
        const char* answer; // typed after the refusal; empty: Escape
        QVariant stored;    // once the post goes through
    };
    const Case cases[] = {
        {"leaving the field", Path::LeavingTheField, "V002", 2},
        {"Enter", Path::Enter, "", QVariant()},
        {"a save key, the focus still in the edit", Path::SaveKeyInTheEdit, "V002", 2},
    };
    // Needed so the Escape case can post a null vendor.
    edit->setAllowNull(true); // an optional code: the one that could vanish
    edit->setRefusedMessage(u8("ไม่พบรหัส %1"));
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        hd.cancel();
        hd.first();
        modal.clear();
        enter(edit);
        edit->selectAll();
        typeText(edit, QStringLiteral("NOPE"));
        if (tc.path == Path::LeavingTheField)
            leave();
        else if (tc.path == Path::Enter)
            QTest::keyClick(edit, Qt::Key_Return);
        // In the save-key case nothing has left the edit yet, so the post itself must trigger the
        // lookup of NOPE.
        EXPECT_THROW(hd.post(), data::AbortError);
        EXPECT_THROW(hd.post(), data::AbortError) << "a second save stops too";
        EXPECT_EQ(modal.texts(), QStringList{u8("ไม่พบรหัส NOPE")}) << "told once; the posts stop quietly";
        EXPECT_EQ(hd.state(), DataSetState::Edit);
        EXPECT_TRUE(hd.field(QStringLiteral("Vendor")).isNull());
        EXPECT_TRUE(edit->hasFocus());

        if (*tc.answer)
            typeText(edit, u8(tc.answer));
        else
            QTest::keyClick(edit, Qt::Key_Escape);
        hd.post();
        EXPECT_EQ(hd.value(QStringLiteral("Vendor")), tc.stored);
    }
}

// The blocked code is refused with the filter on and accepted once it is off; turning the filter
// back on does not recheck the stored row.
TEST_P(Lookup, AFilterChangedAtRunTimeDecidesTheNextCode) {
    typeCode(QStringLiteral("V003"));
    EXPECT_TRUE(hd.field(QStringLiteral("Vendor")).isNull());
    source->hideBlocked(*edit, false);
    typeCode(QStringLiteral("V003"));
    EXPECT_EQ(hd.value(QStringLiteral("Vendor")), 3);
    EXPECT_EQ(label->text(), QStringLiteral("Blocked Co"));
    source->hideBlocked(*edit, true);
    EXPECT_EQ(edit->text(), QStringLiteral("V003")) << "the stored row stays until the user types";
}

// An emptied code stores null and is accepted only when null is allowed; otherwise vendor 1 is
// restored and the refusal carries an empty text.
TEST_P(Lookup, AnEmptiedCodeStoresNullOnlyWhenNullIsAllowed) {
    struct Case {
        bool allowNull;
        QVariant stored;
        const char* shown;
        const char* signal;
    };
    const Case cases[] = {
        {true, QVariant(), "", "accepted"},
        {false, 1, "V001", "refused"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.allowNull ? "null allowed" : "null not allowed");
        hd.cancel();
        edit->setAllowNull(tc.allowNull);
        QSignalSpy accepted(edit, &DbIdLookup::codeAccepted);
        QSignalSpy refused(edit, &DbIdLookup::codeRefused);
        typeCode(QString());
        EXPECT_EQ(hd.value(QStringLiteral("Vendor")), tc.stored);
        EXPECT_EQ(edit->text(), u8(tc.shown));
        EXPECT_EQ(label->text(), tc.allowNull ? QStringLiteral("-") : u8("บริษัท ก จำกัด"));
        // Selects the spy that the case expects to fire; the next check makes sure the other one
        // stayed silent.
        QSignalSpy& fired = QByteArray(tc.signal) == "accepted" ? accepted : refused;
        ASSERT_EQ(fired.count(), 1);
        EXPECT_EQ(accepted.count() + refused.count(), 1);
        EXPECT_TRUE(fired.first().at(0).toString().isEmpty());
    }
}

// Entering and leaving the edit without typing must neither look up nor edit: the blocked vendor 3
// stays, hd stays in Browse, and no signal fires.
TEST_P(Lookup, LeavingWithoutTypingLooksNothingUp) {
    hd.next(); // the blocked vendor, stored before
    QSignalSpy accepted(edit, &DbIdLookup::codeAccepted);
    QSignalSpy refused(edit, &DbIdLookup::codeRefused);
    enter(edit);
    leave();
    EXPECT_EQ(hd.value(QStringLiteral("Vendor")), 3);
    EXPECT_EQ(hd.state(), DataSetState::Browse);
    EXPECT_EQ(accepted.count() + refused.count(), 0);
}

// F5 and requestSearch each emit searchRequested. A code handed back by enterCode is shown
// upper-cased but stored only on leaving, and Return resolves a typed code the same way.
TEST_P(Lookup, TheSearchIsAskedForByF5OrTheButtonAndItsCodeIsLookedUpOnLeaving) {
    QSignalSpy search(edit, &DbIdLookup::searchRequested);
    QSignalSpy entered(edit, &DbIdLookup::entered);
    QSignalSpy exited(edit, &DbIdLookup::exited);
    enter(edit);
    QTest::keyClick(edit, Qt::Key_F5);
    edit->requestSearch();
    EXPECT_EQ(search.count(), 2);
    EXPECT_EQ(entered.count(), 1);

    // The frame's dialog hands back a code; it is resolved when the user leaves.
    edit->enterCode(QStringLiteral("v002"));
    EXPECT_EQ(edit->text(), QStringLiteral("V002"));
    EXPECT_EQ(hd.value(QStringLiteral("Vendor")), 1);
    leave();
    EXPECT_EQ(hd.value(QStringLiteral("Vendor")), 2);
    EXPECT_EQ(exited.count(), 1);

    // Enter resolves too.
    enter(edit);
    edit->selectAll();
    typeText(edit, QStringLiteral("v001"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(hd.value(QStringLiteral("Vendor")), 1);
    EXPECT_EQ(label->text(), u8("บริษัท ก จำกัด"));
}

// With no header row, typing a code appends one, leaving hd in Insert with the resolved id.
TEST_P(Lookup, TypingIntoAnEmptyHeaderAppendsItsRow) {
    hd.emptyTable();
    typeCode(QStringLiteral("V002"));
    EXPECT_EQ(hd.state(), DataSetState::Insert);
    EXPECT_EQ(hd.recordCount(), 1);
    EXPECT_EQ(hd.value(QStringLiteral("Vendor")), 2);
}

// The third argument gives each source a readable name in the test names.
INSTANTIATE_TEST_SUITE_P(Sources, Lookup,
                         ::testing::Values(SourceKind::List, SourceKind::Resolver, SourceKind::Database),
                         [](const ::testing::TestParamInfo<SourceKind>& p) {
                             switch (p.param) {
                             case SourceKind::List:
                                 return std::string("List");
                             case SourceKind::Resolver:
                                 return std::string("Resolver");
                             case SourceKind::Database:
                                 return std::string("Database");
                             }
                             return std::string();
                         });

// ------------------------------------------------------------ database only

class LookupSql : public FormTest {
protected:
    // Field names carry the alias V so they match both the custom select and the table given as
    // "Vendor V" below.
    LookupSql() {
        hd.addField(QStringLiteral("Vendor"), ValueKind::Int);
        hd.open();
        addRow(hd, {{"Vendor", 2}});
        edit = add(new DbIdLookup(&hd, QStringLiteral("Vendor")));
        edit->setLookupDatabase(&source.db);
        edit->setLookupFields(QStringLiteral("V.Id"), QStringLiteral("V.Code"), QStringLiteral("V.Name"));
    }

    // Unlike Lookup::typeCode, the selected text is replaced by typing, with no Delete press
    // first.
    void typeCode(const QString& code) {
        enter(edit);
        edit->selectAll();
        typeText(edit, code);
        leave();
    }

    DatabaseSource source;
    data::MemoryTable hd{QStringLiteral("QHd")};
    DbIdLookup* edit = nullptr;
};

// The select's third column joins name and blocked flag with ||, so the description reads e.g.
// "Beta Co (N)". Each filter binds its own named parameter, and swapping it flips which vendor
// V003 resolves to.
TEST_F(LookupSql, ACustomSelectAndAFilterWithItsOwnParameters) {
    edit->setLookupSql(
        QStringLiteral("SELECT V.Id, V.Code, V.Name || ' (' || V.Blocked || ')' FROM Vendor V"));
    EXPECT_EQ(edit->text(), QStringLiteral("V002"));
    EXPECT_EQ(edit->description(), QStringLiteral("Beta Co (N)"));

    edit->setFilter(QStringLiteral("V.Blocked <> :NotWanted"),
                    {{QStringLiteral("NotWanted"), QStringLiteral("Y")}});
    typeCode(QStringLiteral("V003"));
    EXPECT_TRUE(hd.field(QStringLiteral("Vendor")).isNull());
    edit->setFilter(QStringLiteral("V.Blocked = :Wanted"), {{QStringLiteral("Wanted"), QStringLiteral("Y")}});
    typeCode(QStringLiteral("V003"));
    EXPECT_EQ(hd.value(QStringLiteral("Vendor")), 3);
    EXPECT_EQ(edit->description(), QStringLiteral("Blocked Co (Y)"));
}

// The edit supplies its own label when the form gives none; setDescriptionField switches it to the
// code column, and a refusal replaces %1 with the typed code and resets the label to "-".
TEST_F(LookupSql, TheDescriptionFieldAndTheRefusalMessageAreTheFramesChoice) {
    edit->setLookupTable(QStringLiteral("Vendor V"));
    QLabel* own = edit->descriptionLabel();
    add(own);
    EXPECT_EQ(own->text(), QStringLiteral("Beta Co"));
    edit->setDescriptionField(QStringLiteral("V.Code"));
    EXPECT_EQ(own->text(), QStringLiteral("V002"));

    edit->setRefusedMessage(u8("ไม่พบรหัส %1"));
    typeCode(QStringLiteral("ZZ9"));
    EXPECT_EQ(modal.lastText(), u8("ไม่พบรหัส ZZ9"));
    EXPECT_EQ(own->text(), QStringLiteral("-"));
}

} // namespace
