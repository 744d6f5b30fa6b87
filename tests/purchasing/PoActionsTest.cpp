// The other steps of an order's life on a company's data: the completeness
// check, cancelling and what a cancelled order refuses, approval and its
// withdrawal, copying, and orders whose lines another document took.
#include "PoLifecycleFixture.h"

namespace zelt::test {
namespace {

using purchasing::PoFocus;
using purchasing::PoSaveOutcome;
using purchasing::PoState;

class PoActions : public PoLifecycleFixture {
protected:
    // Opens a new foreign order document at an existing number. Opening must succeed, and the
    // modal record is then cleared so later checks see only what comes after opening.
    std::unique_ptr<purchasing::PoDocument> opened(const QString& number) {
        auto doc = foreignOrder();
        EXPECT_EQ(doc->openNumber(number), purchasing::PoNumberStep::Opened);
        modal.clear();
        return doc;
    }
    // An import document that took the order's first line.
    void importFirstLine(const QString& number, const char* delFlag = "N") {
        // count runs a scalar query and returns an int. Here it gives the smallest line ID of the
        // order with this number.
        const int line = count(u("SELECT MIN(D.ID) FROM FrPoDt D INNER JOIN FrPoHd H ON H.ID = D.FrPoHd "
                                 "WHERE H.PoNo = :No"),
                               {{u("No"), number}});
        const int im = insertId(u("INSERT INTO ImHd (ImNo, ImDate, DelFlag) VALUES ('IM69-0000001', :d, :f)"),
                                {{u("d"), QDate(2026, 12, 11)}, {u("f"), u(delFlag)}});
        seed->execute(u("INSERT INTO ImDt (ImHd, PoDt, Product, Warehouse, Quantity, Fraction) "
                        "VALUES (:h, :l, :p, :w, 1, 12)"),
                      {{u("h"), im}, {u("l"), line}, {u("p"), product}, {u("w"), warehouse}});
    }
};

// Each case breaks one thing in a filled order and saves. The save must be refused, with focus on
// the broken part and a single message, and no header may be written.
TEST_F(PoActions, CompletenessToldInOrderWithItsFocus) {
    struct Case {
        const char* what;
        std::function<void(data::Query& hd, data::Query& dt)> change;
        const char* message;
        PoFocus focus;
    };
    // The second case also zeroes the department, to show that the vendor is checked and told
    // first.
    const Case cases[] = {
        {"no vendor", [](data::Query& hd, data::Query&) { hd.setValue(u("FrVendor"), QVariant()); },
         "กรุณาป้อนข้อมูลผู้จำหน่าย", PoFocus::Vendor},
        {"no vendor and no department, the vendor first",
         [](data::Query& hd, data::Query&) {
             hd.setValue(u("FrVendor"), QVariant());
             hd.setValue(u("Department"), 0);
         },
         "กรุณาป้อนข้อมูลผู้จำหน่าย", PoFocus::Vendor},
        {"no department", [](data::Query& hd, data::Query&) { hd.setValue(u("Department"), QVariant()); },
         "ยังไม่กำหนดบริษัท", PoFocus::Department},
        {"no line with a product",
         [](data::Query&, data::Query& dt) {
             dt.first();
             dt.edit();
             dt.setValue(u("Product"), 0);
         },
         "บันทึกข้อมูลไม่ครบถ้วน !", PoFocus::Lines},
        {"a line without unit",
         [](data::Query&, data::Query& dt) {
             dt.first();
             dt.edit();
             dt.setValue(u("ProductUnits"), QVariant());
         },
         "บันทึกข้อมูลไม่ครบถ้วน !", PoFocus::Lines},
        {"a goods line without warehouse",
         [](data::Query&, data::Query& dt) {
             dt.first();
             dt.edit();
             dt.setValue(u("Warehouse"), QVariant());
         },
         "ไม่ได้ป้อนคลังสินค้าในรายการสั่งซื้อ !!!!!", PoFocus::Lines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = foreignOrder();
        // fill gives one line of 5 at 120, and the document also holds an empty line, as the count
        // of 2 below shows.
        fill(*doc, {{5, 120}});
        // The change goes straight into the header and line queries, as the form's fields would
        // write it.
        c.change(*doc->QHd, *doc->QDt);
        modal.clear();
        const auto result = doc->save();
        EXPECT_EQ(result.outcome, PoSaveOutcome::Refused);
        EXPECT_EQ(result.focus, c.focus);
        EXPECT_EQ(modal.texts(), QStringList{u(c.message)}) << "told once, before any question";
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoHd")), 0);
    }
    // The check removes empty lines on the way and counts the rest.
    auto doc = foreignOrder();
    fill(*doc, {{5, 120}});
    // Before the check there are two records: the filled line and an empty one. checkComplete
    // removes the empty one, leaving 1.
    EXPECT_EQ(doc->QDt->recordCount(), 2);
    EXPECT_TRUE(doc->checkComplete().ok);
    EXPECT_EQ(doc->QDt->recordCount(), 1);
}

TEST_F(PoActions, CancelledOrderKeepsItsHeaderAndRefusesEverything) {
    // storedOrder saves an order and returns its number.
    const QString number = storedOrder();
    auto doc = opened(number);
    // Queues the reason that cancel's input question will receive.
    modal.answerInput(u("ผู้ขายเลื่อนส่งของ"));
    // Cancelling asks for a reason titled "สาเหตุการลบ" and then the delete confirmation. It then
    // marks the header with DelFlag Y and the reason, deletes all lines, and logs the number under
    // function 3.
    ASSERT_TRUE(doc->cancel());
    ASSERT_EQ(modal.inputs().size(), 1);
    EXPECT_EQ(modal.inputs().first().title, u("สาเหตุการลบ"));
    EXPECT_EQ(modal.texts(), QStringList{config->DeleteConfirmText});
    EXPECT_EQ(seed->scalar(u("SELECT DelFlag FROM FrPoHd")).toString(), u("Y"));
    EXPECT_EQ(seed->scalar(u("SELECT RemarkDel FROM FrPoHd")).toString(), u("ผู้ขายเลื่อนส่งของ"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoDt")), 0);
    EXPECT_EQ(
        count(u("SELECT COUNT(*) FROM UserLog WHERE FunctionListId = 3 AND Remark = :n"), {{u("n"), number}}),
        1);

    doc = opened(number);
    // Reopened, the order is cancelled: save, delete and approve are all off, and no lines load.
    EXPECT_EQ(doc->state().state, PoState::Cancelled);
    EXPECT_FALSE(doc->state().saveEnabled);
    EXPECT_FALSE(doc->state().deleteEnabled);
    EXPECT_FALSE(doc->state().approveVisible);
    EXPECT_EQ(doc->QDt->recordCount(), 0);
    // Save, approve, cancel and copying from it each refuse with the same message, which is why
    // four copies are expected.
    EXPECT_EQ(doc->save().outcome, PoSaveOutcome::Refused);
    EXPECT_FALSE(doc->approve());
    EXPECT_FALSE(doc->cancel());
    auto copy = foreignOrder();
    // Opening an empty number starts a new order, which is the state copyFrom needs.
    ASSERT_EQ(copy->openNumber(QString()), purchasing::PoNumberStep::Opened);
    EXPECT_FALSE(copy->copyFrom(number));
    EXPECT_EQ(modal.texts(), QStringList(4, u("เอกสารถูกยกเลิกแล้ว")));
    EXPECT_EQ(seed->scalar(u("SELECT Approved FROM FrPoHd")).toString(), u("N"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoHd")), 1);
}

TEST_F(PoActions, OrderWhoseLinesWereImportedIsNeitherChangedNorCancelled) {
    const QString number = storedOrder();
    // An import takes a line while the user answers the save question: the
    // save looks again inside its transaction.
    auto doc = opened(number);
    EXPECT_EQ(doc->state().state, PoState::Stored);
    doc->QDt->first();
    doc->QDt->edit();
    doc->QDt->setValue(u("Quantity"), 1);
    // beforeYes runs just before the save question is answered. The import therefore arrives after
    // the first check has passed, and only the check inside the transaction can catch it.
    modal.beforeYes = [&] { importFirstLine(number); };
    EXPECT_EQ(doc->save().outcome, PoSaveOutcome::Refused);
    const QString referenced = u("รายการสั่งซื้ออ้างรับสินค้าแล้ว ไม่สามารถแก้ไขได้");
    // The question is asked first and the refusal follows, two messages in all.
    EXPECT_EQ(modal.texts(), (QStringList{config->SaveConfirmText, referenced}));
    EXPECT_DOUBLE_EQ(doc->QDt->field(u("Quantity")).asFloat(), 1.0) << "the user's change is kept";
    // Cancelling is refused before anything is asked.
    modal.clear();
    // Cancelling checks the referenced lines before asking anything, so the refusal is the only
    // message.
    EXPECT_FALSE(doc->cancel());
    EXPECT_EQ(modal.texts(), QStringList{referenced});
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoDt")), 2);
    // Both stored lines remain and the first keeps its quantity of 5, so the refused save wrote
    // nothing.
    EXPECT_DOUBLE_EQ(seed->scalar(u("SELECT Quantity FROM FrPoDt WHERE PoRecNo = 1")).toDouble(), 5.0);
    EXPECT_EQ(seed->scalar(u("SELECT DelFlag FROM FrPoHd")).toString(), u("N"));

    // Opened now, it shows as referenced.
    doc = opened(number);
    const auto view = doc->state();
    EXPECT_EQ(view.state, PoState::Referenced);
    EXPECT_FALSE(view.saveEnabled);
    EXPECT_FALSE(view.deleteEnabled);
    EXPECT_TRUE(view.messages.contains(u("รายการสั่งซื้ออ้างรับสินค้าแล้ว ไม่สามารถแก้ไขได้")));

    // A cancelled import no longer holds the line.
    seed->execute(u("UPDATE ImHd SET DelFlag = 'Y'"));
    // Once the import's DelFlag is Y, its line no longer counts. The order reads as stored and
    // cancelling goes through.
    doc = opened(number);
    EXPECT_EQ(doc->state().state, PoState::Stored);
    EXPECT_TRUE(doc->cancel());
}

TEST_F(PoActions, OnlyTheOrderWhoseLineWasTakenShowsAsReferenced) {
    const QString first = storedOrder();
    const QString second = storedOrder();
    // The first order's lines around the second's: its last line stored
    // under a later id.
    seed->execute(u("UPDATE FrPoDt SET ID = 100000 WHERE ID = (SELECT MAX(D.ID) FROM FrPoDt D "
                    "INNER JOIN FrPoHd H ON H.ID = D.FrPoHd WHERE H.PoNo = :No)"),
                  {{u("No"), first}});
    // The first order's ids now run from below the second's lines up to 100000. Even so, an import
    // of the second's first line marks only the second.
    importFirstLine(second);
    EXPECT_EQ(opened(first)->state().state, PoState::Stored);
    EXPECT_EQ(opened(second)->state().state, PoState::Referenced);
    // The line at the far end of the first order's ids is found too.
    seed->execute(u("UPDATE ImDt SET PoDt = 100000"));
    EXPECT_EQ(opened(first)->state().state, PoState::Referenced);
    EXPECT_EQ(opened(second)->state().state, PoState::Stored);
}

// In each case another user's change lands between the save question and its answer. The later
// save must throw and store nothing, while the screen keeps the user's 1. Reopened, the same edit
// saves.
TEST_F(PoActions, TwoUsersEditingOneOrderTheLaterSaveFailsAndOverwritesNothing) {
    struct Case {
        const char* what;
        const char* otherUsersSave;
        const char* storedBefore = nullptr;
    };
    const char* productless =
        "INSERT INTO FrPoDt (FrPoHd, PoRecNo, Product, Quantity, Fraction, Price) SELECT "
        "ID, 3, 0, 1, 1, 1 FROM FrPoHd";
    const Case cases[] = {
        {"the header", "UPDATE FrPoHd SET Reference = 'changed elsewhere'"},
        {"a line", "UPDATE FrPoDt SET Quantity = 7 WHERE PoRecNo = 2"},
        {"a line added", productless},
        // Stored by another program: the order does not show it, and
        // compares it all the same.
        {"a line the order leaves out", "UPDATE FrPoDt SET Quantity = 9 WHERE PoRecNo = 3", productless},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied so each case starts from a single fresh order.
        seed->execute(u("DELETE FROM FrPoDt"));
        seed->execute(u("DELETE FROM FrPoHd"));
        const QString number = storedOrder();
        if (c.storedBefore)
            seed->execute(QString::fromUtf8(c.storedBefore));
        auto doc = opened(number);
        doc->QDt->first();
        doc->QDt->edit();
        doc->QDt->setValue(u("Quantity"), 1);
        // The lambda captures c by reference, which stays valid for the iteration in which save
        // calls it.
        modal.beforeYes = [&] { seed->execute(QString::fromUtf8(c.otherUsersSave)); };
        try {
            doc->save();
            ADD_FAILURE() << "the save went through";
        } catch (const data::DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(u("another user changed the record"))) << e.what();
        }
        EXPECT_DOUBLE_EQ(seed->scalar(u("SELECT Quantity FROM FrPoDt WHERE PoRecNo = 1")).toDouble(), 5.0)
            << "nothing of the later save is stored";
        EXPECT_DOUBLE_EQ(doc->QDt->field(u("Quantity")).asFloat(), 1.0)
            << "the user's change is kept on screen";
        // Read again, the order takes the change.
        doc = opened(number);
        doc->QDt->first();
        doc->QDt->edit();
        doc->QDt->setValue(u("Quantity"), 1);
        EXPECT_EQ(doc->save().outcome, PoSaveOutcome::Saved);
        EXPECT_DOUBLE_EQ(seed->scalar(u("SELECT Quantity FROM FrPoDt WHERE PoRecNo = 1")).toDouble(), 1.0);
    }
}

TEST_F(PoActions, ApproveAndWithdrawDecideOnY) {
    const QString number = storedOrder();
    for (const char* stored : {"N", ""}) { // a null flag is not approved either
        SCOPED_TRACE(stored);
        // An empty text stores null, so both a stored "N" and a null count as not approved.
        seed->execute(u("UPDATE FrPoHd SET Approved = :a"),
                      {{u("a"), *stored ? QVariant(u(stored)) : QVariant()}});
        auto doc = opened(number);
        auto view = doc->state();
        EXPECT_TRUE(view.approveVisible);
        EXPECT_EQ(view.approveCaption, u("Approved"));
        ASSERT_TRUE(doc->approve());
        EXPECT_EQ(modal.texts(), QStringList{u("Confirm Approve ?")});
        EXPECT_EQ(seed->scalar(u("SELECT Approved FROM FrPoHd")).toString(), u("Y"));

        doc = opened(number);
        view = doc->state();
        EXPECT_EQ(view.state, PoState::Approved);
        EXPECT_FALSE(view.saveEnabled);
        EXPECT_FALSE(view.deleteEnabled);
        EXPECT_EQ(view.approveCaption, u("ยกเลิก Approved"));
        // Answered No, the withdrawal is dropped and the flag stays Y. After clear, the next
        // question is accepted, as the approve that follows succeeds.
        modal.answer(QMessageBox::No);
        EXPECT_FALSE(doc->approve());
        EXPECT_EQ(seed->scalar(u("SELECT Approved FROM FrPoHd")).toString(), u("Y"));
        modal.clear();
        ASSERT_TRUE(doc->approve());
        EXPECT_EQ(modal.texts(), QStringList{u("Confirm Cancel Approve ?")});
        EXPECT_EQ(seed->scalar(u("SELECT Approved FROM FrPoHd")).toString(), u("N"));
    }
    // Approved by someone else while this user typed: the save refuses.
    auto doc = opened(number);
    seed->execute(u("UPDATE FrPoHd SET Approved = 'Y'"));
    EXPECT_EQ(doc->save().outcome, PoSaveOutcome::Refused);
    EXPECT_EQ(modal.lastText(), u("ใบสั่งซื้อได้รับการอนุมัติแล้ว ไม่สามารถแก้ไขได้"));
    EXPECT_FALSE(doc->markPrinted()) << "the foreign header keeps no printed mark";
}

TEST_F(PoActions, CopyTakesHeaderAndLinesIntoANewOrder) {
    const QString source = storedOrder();
    // The source is approved, so the copy must reset Approved to N while keeping the vendor,
    // proforma number, total and lines.
    seed->execute(u("UPDATE FrPoHd SET Approved = 'Y'"));
    auto doc = foreignOrder();
    ASSERT_EQ(doc->openNumber(QString()), purchasing::PoNumberStep::Opened);
    EXPECT_TRUE(doc->state().copyVisible);
    // An unknown number returns false. The real number then copies into the same document.
    EXPECT_FALSE(doc->copyFrom(u("FP69-9999999"))) << "no such order";
    ASSERT_TRUE(doc->copyFrom(source));
    data::Query& hd = *doc->QHd;
    EXPECT_TRUE(hd.field(u("PoNo")).asString().isEmpty());
    EXPECT_TRUE(hd.field(u("ID")).isNull());
    EXPECT_EQ(hd.field(u("FrVendor")).asInteger(), vendor);
    EXPECT_EQ(hd.field(u("ProformaNo")).asString(), u("PI-2026-118"));
    EXPECT_EQ(hd.field(u("Approved")).asString(), u("N")) << "a copy waits for its own approval";
    EXPECT_DOUBLE_EQ(hd.field(u("Total")).asFloat(), 761.0);
    ASSERT_EQ(doc->QDt->recordCount(), 2);
    doc->QDt->first();
    EXPECT_TRUE(doc->QDt->field(u("ID")).isNull());
    EXPECT_EQ(doc->QDt->field(u("ProductCode")).asString(), u("P100"));

    ASSERT_EQ(doc->save().outcome, PoSaveOutcome::Saved);
    // The copy takes the next number in the sequence, FP69-0000002.
    EXPECT_EQ(doc->PrintNo, u("FP69-0000002"));
    const int copyId = count(u("SELECT ID FROM FrPoHd WHERE PoNo = 'FP69-0000002'"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoDt WHERE FrPoHd = :h"), {{u("h"), copyId}}), 2);
    // There are four lines in all: the source's two and the copy's two.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM FrPoDt")), 4) << "the source keeps its lines";
}

} // namespace
} // namespace zelt::test
