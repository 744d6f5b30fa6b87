// Saving a foreign purchase order on both engines: the number the server
// reserves, the lines under the header the save stored, a second save that
// changes rather than adds, failures that store nothing and leave the order
// ready to be saved again, typed numbers, and two savers.
#include "PoLifecycleFixture.h"

namespace zelt::test {
namespace {

using purchasing::PoNumberStep;
using purchasing::PoSaveOutcome;

class PoSave : public PoLifecycleFixture {};

TEST_F(PoSave, ForeignOrderTakesTheServersNumberAndIsReadBackWithItsLines) {
    auto doc = foreignOrder();
    EXPECT_EQ(doc->NumberDocCode, u("FRPO-P"));
    EXPECT_EQ(doc->DocumentLength, 12);
    EXPECT_TRUE(dm->AutoRunDocNo);
    EXPECT_EQ(doc->state().state, purchasing::PoState::Blank);
    fill(*doc, {{5, 120}, {2, 80.5}});
    EXPECT_EQ(doc->state().state, purchasing::PoState::New);

    ASSERT_EQ(doc->save().outcome, PoSaveOutcome::Saved);
    EXPECT_EQ(doc->PrintNo, u("FP69-0000001"));
    EXPECT_EQ(doc->PrintYear, 2026);
    EXPECT_EQ(doc->PrintDocCode, u("FRPO-P"));
    EXPECT_EQ(modal.texts(), QStringList{config->SaveConfirmText});

    const int id = count(u("SELECT ID FROM FrPoHd WHERE PoNo = 'FP69-0000001'"));
    EXPECT_EQ(doc->HeaderId, id);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoHd")), 1);
    EXPECT_EQ(seed->scalar(u("SELECT Approved FROM FrPoHd")).toString(), u("N")) << "as PO_Approved says";
    EXPECT_DOUBLE_EQ(seed->scalar(u("SELECT Total FROM FrPoHd")).toDouble(), 761.0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoDt")), 2) << "the empty line is dropped";
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoDt WHERE FrPoHd = :h"), {{u("h"), id}}), 2)
        << "the lines belong to the header the save stored";
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM UserLog WHERE FunctionListId = 1 AND Remark = 'FP69-0000001'")),
              2)
        << "once by the posting service, once by the save";

    // Read back as the number step reads it.
    doc->newDocument();
    ASSERT_EQ(doc->openNumber(u("FP69-0000001")), PoNumberStep::Opened);
    EXPECT_FALSE(doc->IsNewDocument);
    EXPECT_EQ(doc->state().state, purchasing::PoState::Stored);
    EXPECT_DOUBLE_EQ(doc->OldTotal, 761.0);
    data::Query& dt = *doc->QDt;
    ASSERT_EQ(dt.recordCount(), 2);
    dt.first();
    EXPECT_EQ(dt.field(u("PoRecNo")).asInteger(), 1);
    EXPECT_EQ(dt.field(u("ProductCode")).asString(), u("P100"));
    EXPECT_DOUBLE_EQ(dt.field(u("BackOrder")).asFloat(), 60.0);
    EXPECT_DOUBLE_EQ(dt.field(u("Received")).asFloat(), 0.0);
    dt.next();
    EXPECT_EQ(dt.field(u("PoRecNo")).asInteger(), 2);
    EXPECT_DOUBLE_EQ(dt.field(u("BackOrder")).asFloat(), 24.0);

    // Changed and saved again: the same rows change.
    dt.first();
    dt.edit();
    dt.setValue(u("Quantity"), 7);
    modal.clear();
    ASSERT_EQ(doc->save().outcome, PoSaveOutcome::Saved);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoHd")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoDt")), 2);
    EXPECT_DOUBLE_EQ(seed->scalar(u("SELECT BackOrder FROM FrPoDt WHERE PoRecNo = 1")).toDouble(), 84.0);
    EXPECT_DOUBLE_EQ(seed->scalar(u("SELECT Total FROM FrPoHd")).toDouble(), 1001.0);
    EXPECT_EQ(
        count(u("SELECT COUNT(*) FROM UserLog WHERE FunctionListId = 2 AND DocumentId = :h"), {{u("h"), id}}),
        1);

    // And once more straight from the data sets the save left.
    dt.first();
    dt.edit();
    dt.setValue(u("Quantity"), 8);
    ASSERT_EQ(doc->save().outcome, PoSaveOutcome::Saved);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoDt")), 2);
    EXPECT_EQ(lastNo(), 1) << "a stored order takes no number";
}

// Worked out again on opening, amounts whose binary products carry noise
// (3 x 0.1 gives 0.30000000000000004) come out as they were stored: an order
// opened and left alone has nothing to write, and its totals are the saved.
TEST_F(PoSave, AnOrderOpenedAsSavedHasNothingToWrite) {
    auto doc = foreignOrder();
    fill(*doc, {{3, 0.1}, {7, 12.35}, {1.1, 3}, {53, 1015.87}});
    ASSERT_EQ(doc->save().outcome, PoSaveOutcome::Saved);
    const double saved = seed->scalar(u("SELECT Total FROM FrPoHd")).toDouble();
    doc->newDocument();
    ASSERT_EQ(doc->openNumber(doc->PrintNo), PoNumberStep::Opened);
    EXPECT_FALSE(doc->QDt->updatesPending());
    EXPECT_DOUBLE_EQ(doc->QHd->field(u("Total")).asFloat(), saved);
    EXPECT_DOUBLE_EQ(saved, 0.3 + 86.45 + 3.3 + 53841.11);
}

// Each failure rolls the whole save back, gives the number back and leaves
// the order as typed, so the next save stores it under that number.
TEST_F(PoSave, FailureStoresNothingAndTheOrderCanBeSavedAgain) {
    struct Case {
        const char* what;
        std::function<void(purchasing::PoDocument&)> breakIt, mend;
    };
    const Case cases[] = {
        {"the numbering is exhausted",
         [this](purchasing::PoDocument&) {
             seed->execute(u("UPDATE DocumentNo SET LastNo = 9999999 WHERE Code = 'FRPO-P'"));
         },
         [this](purchasing::PoDocument&) {
             seed->execute(u("UPDATE DocumentNo SET LastNo = 0 WHERE Code = 'FRPO-P'"));
         }},
        {"the third line cannot be stored",
         [](purchasing::PoDocument& d) {
             d.QDt->setRecNo(2);
             d.QDt->edit();
             d.QDt->setValue(u("Fraction"), QVariant()); // the column is required
             d.QDt->post();
         },
         [](purchasing::PoDocument& d) {
             d.QDt->setRecNo(2);
             d.QDt->edit();
             d.QDt->setValue(u("Fraction"), 12);
             d.QDt->post();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = foreignOrder();
        fill(*doc, {{5, 120}, {2, 80.5}, {1, 10}});
        c.breakIt(*doc);
        const int logs = count(u("SELECT COUNT(*) FROM UserLog"));
        EXPECT_THROW(doc->save(), data::DatabaseError);
        EXPECT_FALSE(dm->DMdata->inTransaction());
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoHd")), 0);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoDt")), 0);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM UserLog")), logs);
        EXPECT_TRUE(doc->QHd->field(u("PoNo")).asString().isEmpty()) << "no number shown that was not kept";
        EXPECT_TRUE(doc->QHd->field(u("ID")).isNull());
        EXPECT_EQ(doc->QDt->recordCount(), 3);
        EXPECT_EQ(doc->QDt->state(), data::DataSetState::Edit);

        c.mend(*doc);
        ASSERT_EQ(doc->save().outcome, PoSaveOutcome::Saved);
        EXPECT_EQ(doc->PrintNo, u("FP69-0000001"));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoDt")), 3);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoDt D INNER JOIN FrPoHd H ON H.ID = D.FrPoHd")), 3);
        seed->execute(u("DELETE FROM FrPoDt"));
        seed->execute(u("DELETE FROM FrPoHd"));
        seed->execute(u("UPDATE DocumentNo SET LastNo = 0 WHERE Code = 'FRPO-P'"));
    }
}

TEST_F(PoSave, TypedNumbersWithoutAutomaticNumbering) {
    seed->execute(u("UPDATE DocumentNo SET AutoRun = 'N' WHERE Code = 'FRPO-P'"));
    auto doc = foreignOrder();
    EXPECT_FALSE(dm->AutoRunDocNo);
    EXPECT_EQ(doc->openNumber(u("  ")), PoNumberStep::Restart);
    EXPECT_EQ(modal.lastText(), u("จะต้องป้อนเลขที่เอกสาร"));

    doc->newDocument();
    ASSERT_EQ(doc->openNumber(u("FP-TYPED-01")), PoNumberStep::Opened);
    EXPECT_EQ(doc->QHd->field(u("PoNo")).asString(), u("FP-TYPED-01"));
    // fill() gives the number step an empty number: type the lines here.
    data::Query& hd = *doc->QHd;
    hd.setValue(u("FrVendor"), vendor);
    hd.setValue(u("Department"), department);
    data::Query& dt = *doc->QDt;
    for (const char* f : {"Quantity", "Price"})
        dt.setValue(u(f), 3);
    dt.setValue(u("Product"), product);
    dt.setValue(u("ProductUnits"), box);
    dt.setValue(u("Fraction"), 12);
    dt.setValue(u("Warehouse"), warehouse);
    ASSERT_EQ(doc->save().outcome, PoSaveOutcome::Saved);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoHd WHERE PoNo = 'FP-TYPED-01'")), 1);
    EXPECT_EQ(lastNo(), 0) << "a typed number reserves nothing";

    // Someone stores the number while this order is typed: refused, kept.
    doc->newDocument();
    ASSERT_EQ(doc->openNumber(u("FP-TYPED-02")), PoNumberStep::Opened);
    hd.setValue(u("FrVendor"), vendor);
    hd.setValue(u("Department"), department);
    dt.setValue(u("Product"), product);
    dt.setValue(u("ProductUnits"), box);
    dt.setValue(u("Fraction"), 12);
    dt.setValue(u("Quantity"), 1);
    dt.setValue(u("Price"), 1);
    dt.setValue(u("Warehouse"), warehouse);
    seed->execute(u("INSERT INTO FrPoHd (PoNo, PoType, DelFlag) VALUES ('FP-TYPED-02', 'P', 'N')"));
    const auto result = doc->save();
    EXPECT_EQ(result.outcome, PoSaveOutcome::Refused);
    EXPECT_EQ(modal.lastText(), u("เลขที่เอกสารนี้ถูกใช้แล้ว"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoHd WHERE PoNo = 'FP-TYPED-02'")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoDt")), 1);
    EXPECT_EQ(doc->QHd->field(u("PoNo")).asString(), u("FP-TYPED-02"));
    EXPECT_EQ(doc->QDt->recordCount(), 1);
}

// Two workstations with an order each, both started before either saves.
// (Savers in separate processes are covered by the numbering procedure's
// own test.)
TEST_F(PoSave, TwoSaversNeverShareANumber) {
    shell::TDM other;
    other.setCommandLineDatabase(scratch->name());
    other.DMdata->open();
    auto first = foreignOrder();
    auto second = foreignOrder(&other);
    fill(*first, {{1, 10}});
    fill(*second, {{2, 20}});
    ASSERT_EQ(second->save().outcome, PoSaveOutcome::Saved);
    ASSERT_EQ(first->save().outcome, PoSaveOutcome::Saved);
    EXPECT_NE(first->PrintNo, second->PrintNo);
    EXPECT_EQ(count(u("SELECT COUNT(DISTINCT PoNo) FROM FrPoHd")), 2);
    EXPECT_EQ(lastNo(), 2);
}

} // namespace
} // namespace zelt::test
