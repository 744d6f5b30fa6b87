// What the base of the search dialogs gives every document search: row
// colours, sorting by title clicks, the refused choice of a cancelled
// document, and the hidden purge.

#include "SearchFixture.h"
#include "support/EventErrors.h"

#include "lookup/SearchSql.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ResultGrid.h"

#include <QLineEdit>

using namespace zelt;
using test::u;

namespace {

// A document search as the derived dialogs write one.
class DocumentSearch : public lookup::TFrSearch {
public:
    // Sets up the SQL, the grid's columns and the field a choice returns, for tests that drive the
    // base search directly.
    DocumentSearch(const QString& sql, QVector<data::DataSetModel::Column> columns,
                   const QString& returnField) {
        QSearch->setSql(sql);
        DSearch->setColumns(std::move(columns));
        ReturnField = returnField;
    }
    // The SQL is checked for a GetCode parameter first. When it has one, the code box's text is
    // bound as a LIKE prefix before the base search runs. The colour statements have no parameter
    // and skip this step.
    void BtSearchClick() override {
        if (QSearch->params().contains(QStringLiteral("GetCode")))
            QSearch->setParam(QStringLiteral("GetCode"), lookup::likePrefix(Code->text()));
        TFrSearch::BtSearchClick();
    }
};

class SearchBase : public test::SearchFixture {
protected:
    // The displayed texts of one grid column, top to bottom.
    QStringList column(lookup::TFrSearch& dialog, int c) {
        QStringList out;
        for (int r = 0; r < dialog.DSearch->rowCount(); ++r)
            out << dialog.DSearch->index(r, c).data().toString();
        return out;
    }
    // Right-clicks the centre of the row's first cell with the given keys held, which is how a
    // purge is asked for.
    void rightClick(lookup::TFrSearch& dialog, int row, Qt::KeyboardModifiers keys) {
        const QRect cell = dialog.DgSearch->visualRect(dialog.DSearch->index(row, 0));
        QTest::mouseClick(dialog.DgSearch->viewport(), Qt::RightButton, keys, cell.center());
    }
};

// ------------------------------------------------------------------ colours

TEST_F(SearchBase, TheFirstFlagThatHoldsColoursTheRow) {
    // Expected colour per select. An invalid colour means the model gives no background of its
    // own.
    struct Case {
        const char* select;
        QColor background; // invalid: the grid's own colours
    };
    // DelFlag 'Y' is checked first (red), then Clear 'Y' (blue), then Active 'N' (red). A 'P' in
    // Clear or a null DelFlag falls through to the next flag. Field names match in any case, but a
    // lower-case 'y' does not count.
    const Case cases[] = {
        {"Select 1 As Id, 'Y' As DelFlag, 'Y' As Clear", QColor(Qt::red)},
        {"Select 1 As Id, 'N' As DelFlag, 'Y' As Clear", QColor(Qt::blue)},
        {"Select 1 As Id, 'N' As DelFlag, 'P' As Clear", {}},
        {"Select 1 As Id, NULL As DelFlag, 'N' As Active", QColor(Qt::red)},
        {"Select 1 As Id, 'Y' As Clear, 'N' As Active", QColor(Qt::blue)},
        {"Select 1 As Id, 'P' As Clear, 'N' As Active", QColor(Qt::red)},
        {"Select 1 As Id, 'N' As Active", QColor(Qt::red)},
        {"Select 1 As Id, 'Y' As Active", {}},
        {"Select 1 As Id, 'y' As delflag", {}},
        {"Select 1 As Id, 'Y' As delflag", QColor(Qt::red)},
        {"Select 1 As Id", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        DocumentSearch dialog(u(c.select), {{QStringLiteral("Id"), QStringLiteral("Id")}},
                              QStringLiteral("Id"));
        dialog.BtSearchClick();
        ASSERT_EQ(dialog.DSearch->rowCount(), 1);
        const QVariant background = dialog.DSearch->index(0, 0).data(Qt::BackgroundRole);
        EXPECT_EQ(background.value<QColor>(), c.background);
        // Any row colour also comes with white text.
        if (c.background.isValid()) {
            EXPECT_EQ(dialog.DSearch->index(0, 0).data(Qt::ForegroundRole).value<QColor>(),
                      QColor(Qt::white));
        }
    }
}

// ------------------------------------------------------- orders and choices

class SalesOrders : public SearchBase {
protected:
    void SetUp() override {
        SearchBase::SetUp();
        const auto add = [this](const char* no, double total, const char* del, const char* clear,
                                const char* status) {
            seed->execute(
                u("INSERT INTO SoHd (SoNo, SoType, Customer, Salesman, Total, DelFlag, Clear, Status, "
                  "Remark) VALUES (:No, 'S', 1, 1, :Total, :Del, :Clear, :Status, :No)"),
                {{u("No"), u(no)},
                 {u("Total"), total},
                 {u("Del"), u(del)},
                 {u("Clear"), u(clear)},
                 {u("Status"), u(status)}});
        };
        // Totals 300, 100 and 200 make sorting by total differ from sorting by number. SO-002 is
        // cancelled with a reason and SO-003 is cleared; each Remark repeats its number.
        add("SO-001", 300, "N", "N", "");
        add("SO-002", 100, "Y", "N", "ลูกค้ายกเลิก");
        add("SO-003", 200, "N", "Y", "");
    }

    // The reason column is optional so the refusal can be tested with and without it. The grid's
    // Customer column is not in the result.
    std::unique_ptr<DocumentSearch> soSearch(bool withReason = true) {
        QString sql = u("Select Id, SoNo, Total, Remark, DelFlag, Clear");
        if (withReason)
            sql += u(", Status As DelRemark");
        sql += u("\nFrom SoHd\nWhere (SoNo Like :GetCode") + lookup::kLikeEscape + u(")\nOrder By SoNo");
        return std::make_unique<DocumentSearch>(
            sql,
            QVector<data::DataSetModel::Column>{{QStringLiteral("SoNo"), u("เลขที่")},
                                                {QStringLiteral("Total"), u("ยอดรวม")},
                                                {QStringLiteral("Remark"), u("หมายเหตุ")},
                                                {QStringLiteral("Customer"), u("ลูกค้า")}},
            QStringLiteral("SoNo"));
    }
};

TEST_F(SalesOrders, TitleClicksSortAscendingDescendingAscending) {
    auto dialog = soSearch();
    showActive(*dialog);
    // Return in the code box runs the search with an empty prefix, listing every order in number
    // order.
    QTest::keyClick(dialog->Code, Qt::Key_Return);
    ASSERT_EQ(column(*dialog, 0), (QStringList{u("SO-001"), u("SO-002"), u("SO-003")}));

    struct Step {
        int column;
        QStringList numbers;
        const char* orderLine;
    };
    // Total is the statement's third column, so it sorts as "Order By 3": ascending gives 100,
    // 200, 300, that is SO-002, SO-003, SO-001. Each further click on the same column flips the
    // direction. Remark's and Customer's clicks leave the order as it was.
    const Step steps[] = {
        {1, {u("SO-002"), u("SO-003"), u("SO-001")}, "Order By 3"},
        {1, {u("SO-001"), u("SO-003"), u("SO-002")}, "Order By 3 Desc"},
        {1, {u("SO-002"), u("SO-003"), u("SO-001")}, "Order By 3"},
        {0, {u("SO-001"), u("SO-002"), u("SO-003")}, "Order By 2"}, // another column starts ascending
        {0, {u("SO-003"), u("SO-002"), u("SO-001")}, "Order By 2 Desc"},
        {2, {u("SO-003"), u("SO-002"), u("SO-001")}, "Order By 2 Desc"}, // Remark is never sorted
        {3, {u("SO-003"), u("SO-002"), u("SO-001")}, "Order By 2 Desc"}, // not in the result
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.orderLine);
        emit dialog->DgSearch->titleClicked(step.column);
        EXPECT_EQ(column(*dialog, 0), step.numbers);
        // Only the statement's last line is replaced by the sort.
        EXPECT_EQ(dialog->QSearch->sql().last(), u(step.orderLine));
    }
    // The sort is held in members shared by every dialog, not in this instance.
    EXPECT_EQ(lookup::TFrSearch::SortColumn, QStringLiteral("SoNo"));
    EXPECT_TRUE(lookup::TFrSearch::SortDescending);
}

TEST_F(SalesOrders, TheSortIsSharedByEverySearchOfTheRun) {
    auto first = soSearch();
    first->BtSearchClick();
    emit first->DgSearch->titleClicked(1);
    auto second = soSearch();
    second->BtSearchClick();
    // The first dialog's click already sorted Total ascending, so the second dialog's click on the
    // same column sorts it descending.
    emit second->DgSearch->titleClicked(1); // the same column: the second click of the run
    EXPECT_EQ(second->QSearch->sql().last(), QStringLiteral("Order By 3 Desc"));
}

TEST_F(SalesOrders, ACancelledDocumentIsRefusedWithItsReason) {
    struct Case {
        bool thai;
        bool withReason;
        QStringList messages;
    };
    // The first line follows the user's language. The reason line appears only when the statement
    // returns DelRemark, and it stays in Thai.
    const Case cases[] = {
        {true, true, {u("เอกสารถูกยกเลิกแล้ว"), u("สาเหตุยกเลิก : ลูกค้ายกเลิก")}},
        {false, true, {u("Document Was Deleted"), u("สาเหตุยกเลิก : ลูกค้ายกเลิก")}},
        {true, false, {u("เอกสารถูกยกเลิกแล้ว")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.join(u(" / ")).toStdString());
        config->ThaiLanguage = c.thai;
        ui::ScriptedModal modal;
        auto dialog = soSearch(c.withReason);
        showActive(*dialog);
        // Typed in lower case, the number still finds SO-002.
        QTest::keyClicks(dialog->Code, QStringLiteral("so-002"));
        QTest::keyClick(dialog->Code, Qt::Key_Return);
        ASSERT_EQ(column(*dialog, 0), QStringList{u("SO-002")});
        // Choosing the cancelled order shows the messages, keeps the dialog open and returns
        // nothing.
        QTest::keyClick(dialog->DgSearch, Qt::Key_Return);
        EXPECT_EQ(modal.texts(), c.messages);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->ReturnValue.isEmpty());

        // Another document may still be chosen.
        dialog->Code->setFocus();
        dialog->Code->clear();
        QTest::keyClick(dialog->Code, Qt::Key_Return);
        // The last row, SO-003, is cleared but not cancelled, so choosing it closes the dialog and
        // returns its number.
        QTest::keyClick(dialog->DgSearch, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(dialog->DgSearch, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->ReturnValue, u("SO-003"));
    }
}

TEST_F(SalesOrders, AReturnFieldTheResultLacksIsToldAndNoChoiceIsReported) {
    // DocNo is not in the result, and an empty name names no field. Both must be reported.
    for (const QString& returnField : {u("DocNo"), QString()}) {
        SCOPED_TRACE(returnField.toStdString());
        auto dialog = soSearch();
        dialog->ReturnField = returnField;
        showActive(*dialog);
        QTest::keyClick(dialog->Code, Qt::Key_Return);
        ASSERT_EQ(column(*dialog, 0).size(), 3);
        // A value left from earlier use must be wiped, so a failed choice cannot hand back a stale
        // number.
        dialog->ReturnValue = u("SO-001"); // handed back by an earlier use
        test::CaughtEventErrors told;
        dialog->Choose();
        ASSERT_EQ(told.messages().size(), 1);
        // The single error names the return field in quotes.
        EXPECT_TRUE(told.messages().first().contains(u("'") + returnField + u("'")))
            << told.messages().first().toStdString();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(dialog->ReturnValue.isEmpty());
    }
}

// -------------------------------------------------------------------- purge

class Invoices : public SearchBase {
protected:
    void SetUp() override {
        SearchBase::SetUp();
        // Each invoice has a ship row, so a purge is seen to remove the document's rows in IvShip
        // as well as its header.
        const auto add = [this](const char* no, const char* del) {
            const int id = insertId(u("INSERT INTO IvHd (IvNo, IvType, Customer, Salesman, DelFlag) "
                                      "VALUES (:No, 'A', 1, 1, :Del)"),
                                    {{u("No"), u(no)}, {u("Del"), u(del)}});
            seed->execute(u("INSERT INTO IvShip (IvHd, ShipAddr1) VALUES (:Id, :Addr)"),
                          {{u("Id"), id}, {u("Addr"), u("99 ถนนสุขุมวิท")}});
            return id;
        };
        live = add("IV-001", "N");
        cancelled = add("IV-002", "Y");
        dialog = std::make_unique<DocumentSearch>(
            u("Select Id, IvNo, DelFlag From IvHd\nWhere (IvNo Like :GetCode") + lookup::kLikeEscape +
                u(")\nOrder By IvNo"),
            QVector<data::DataSetModel::Column>{{QStringLiteral("IvNo"), u("เลขที่")}}, QStringLiteral("IvNo"));
        // Lower case and spaces around the name; the "Yes to both" case shows the purge still
        // finds the table.
        dialog->PurgeTable = QStringLiteral(" ivhd ");
        showActive(*dialog);
        QTest::keyClick(dialog->Code, Qt::Key_Return);
    }

    // The table and key names are put into the text; only the test's constant names reach it.
    int count(const char* table, const char* key, int id) {
        return seed
            ->scalar(u("SELECT COUNT(*) FROM %1 WHERE %2 = :Id").arg(u(table), u(key)), {{u("Id"), id}})
            .toInt();
    }

    int live = 0;
    int cancelled = 0;
    std::unique_ptr<DocumentSearch> dialog;
};

TEST_F(Invoices, PurgeAsksTwiceAndStopsAtTheFirstNo) {
    const Qt::KeyboardModifiers shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
    struct Case {
        const char* name;
        int row;
        Qt::KeyboardModifiers keys;
        QList<QMessageBox::StandardButton> answers;
        int questions;
        bool purged;
    };
    // Only a live row, or any keys other than exactly Shift+Ctrl, asks nothing. Otherwise the
    // first No stops the purge, and two Yes answers remove the cancelled invoice and its ship row.
    const Case cases[] = {
        {"a live document", 0, shiftCtrl, {}, 0, false},
        {"Ctrl alone", 1, Qt::ControlModifier, {}, 0, false},
        {"Shift alone", 1, Qt::ShiftModifier, {}, 0, false},
        {"Shift, Ctrl and Alt", 1, shiftCtrl | Qt::AltModifier, {}, 0, false},
        {"No to the first question", 1, shiftCtrl, {QMessageBox::No}, 1, false},
        {"No to the second question", 1, shiftCtrl, {QMessageBox::Yes, QMessageBox::No}, 2, false},
        {"Yes to both", 1, shiftCtrl, {QMessageBox::Yes, QMessageBox::Yes}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ScriptedModal modal;
        for (QMessageBox::StandardButton answer : c.answers)
            modal.answer(answer);
        rightClick(*dialog, c.row, c.keys);
        // The number of questions must match the case, each worded with its step, in white on
        // blue.
        ASSERT_EQ(modal.messages().size(), c.questions);
        const QStringList questions{u("Confirm Delete #1/2 ?"), u("Confirm Delete #2/2 ?")};
        for (int i = 0; i < c.questions; ++i) {
            EXPECT_EQ(modal.messages()[i].text, questions[i]);
            EXPECT_EQ(modal.messages()[i].background, QColor(Qt::blue));
            EXPECT_EQ(modal.messages()[i].foreground, QColor(Qt::white));
        }
        EXPECT_EQ(count("IvHd", "Id", cancelled), c.purged ? 0 : 1);
        EXPECT_EQ(count("IvShip", "IvHd", cancelled), c.purged ? 0 : 1);
        EXPECT_EQ(count("IvHd", "Id", live), 1);
        EXPECT_EQ(count("IvShip", "IvHd", live), 1);
        // After a purge the list is searched again and drops to the live invoice.
        EXPECT_EQ(column(*dialog, 0).size(), c.purged ? 1 : 2); // searched again after a purge
    }
}

TEST_F(Invoices, NoPurgeWithoutAHeaderTable) {
    // An empty name, or one followed by a second statement, must not lead to a purge.
    for (const char* table : {"", "IvHd; DELETE FROM IvDt"}) {
        SCOPED_TRACE(table);
        dialog->PurgeTable = u(table);
        ui::ScriptedModal modal;
        rightClick(*dialog, 1, Qt::ShiftModifier | Qt::ControlModifier);
        // No question is asked, and the cancelled invoice is kept.
        EXPECT_TRUE(modal.messages().isEmpty());
        EXPECT_EQ(count("IvHd", "Id", cancelled), 1);
    }
}

} // namespace
