// The simple search of a code table: the keyboard, what the search texts
// find, the captions, and ShowSimpleSearch on the company data module.

#include "SearchFixture.h"

#include "lookup/Fr_SimpleSearch.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ResultGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zelt;
using lookup::TFrSimpleSearch;
using test::u;

namespace {

// Payment terms in the code table Misc; one row of another group that the
// condition leaves out.
class SimpleSearch : public test::SearchFixture {
protected:
    // SetUp adds seven PAYTERM rows and one OTHER row, so the large-table test later expects its
    // 1000 rows plus 7 + 1 in Misc. The descriptions carry an apostrophe, a backslash, an
    // exclamation mark, a percent sign and Thai text, and each of these is then searched for in
    // SearchTextsFindTheirRows.
    void SetUp() override {
        SearchFixture::SetUp();
        const auto add = [this](const char* group, const char* code, const char* description) {
            // The group, code and description are bound to the named parameters :G, :C and :D, so
            // the apostrophe in "O'Reilly Media" reaches the table as it stands.
            seed->execute(u("INSERT INTO Misc (GroupCode, Code, Description) VALUES (:G, :C, :D)"),
                          {{u("G"), u(group)}, {u("C"), u(code)}, {u("D"), u(description)}});
        };
        add("PAYTERM", "OREILLY", "O'Reilly Media");
        add("PAYTERM", "PATH", "Path C:\\TEMP");
        add("PAYTERM", "BANG", "Wow! Deal");
        add("PAYTERM", "CASH", "ชำระเงินสด");
        add("PAYTERM", "CR30", "ค้างชำระ 30 วัน");
        add("PAYTERM", "DISC10", "ส่วนลด 10%");
        add("PAYTERM", "DISC100", "ส่วนลด 100 บาท");
        add("OTHER", "PETTY", "เงินสดย่อย");
    }

    // The dialog as ShowSimpleSearch prepares it, shown.
    void open(TFrSimpleSearch& dialog) {
        dialog.TableName = QStringLiteral("Misc");
        // The condition keeps the search to the PAYTERM group, so PETTY in group OTHER never shows
        // in the tests that call open.
        dialog.ExtraCondition = QStringLiteral("GroupCode = 'PAYTERM'");
        showActive(dialog);
    }

    // Column 1 of DSearch holds the code and column 0 the description, as the caption test's
    // headers show. Only rows the model has already read are listed, and the large-table test
    // relies on that.
    static QStringList codes(TFrSimpleSearch& dialog) {
        QStringList out;
        for (int r = 0; r < dialog.DSearch->rowCount(); ++r)
            out << dialog.DSearch->index(r, 1).data().toString();
        return out;
    }
};

TEST_F(SimpleSearch, EnterWithoutRowsStaysInTheTextAndSearchesAgain) {
    TFrSimpleSearch dialog;
    open(dialog);
    QTest::keyClicks(dialog.Code, QStringLiteral("zz"));
    // The field shows what is typed in upper case, so the later search text is "ZZ".
    EXPECT_EQ(dialog.Code->text(), QStringLiteral("ZZ")); // upper case as typed
    QTest::keyClick(dialog.Code, Qt::Key_Return);
    EXPECT_TRUE(dialog.QSearch->isActive());
    EXPECT_EQ(dialog.DSearch->rowCount(), 0);
    EXPECT_EQ(dialog.focusWidget(), dialog.Code);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Code->text(), QStringLiteral("ZZ")); // the Enter itself is swallowed

    // A row is added after the first search, so the second Enter must run the query again rather
    // than reuse the empty result. Once rows exist, Enter moves the focus to the grid with row 0
    // current.
    seed->execute(u("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('PAYTERM', 'ZZ', 'ZZ Top')"));
    QTest::keyClick(dialog.Code, Qt::Key_Return);
    EXPECT_EQ(codes(dialog), QStringList{QStringLiteral("ZZ")});
    EXPECT_EQ(dialog.focusWidget(), dialog.DgSearch);
    EXPECT_EQ(dialog.DgSearch->currentRow(), 0);
}

TEST_F(SimpleSearch, EnterInTheGridChoosesTheCurrentRow) {
    TFrSimpleSearch dialog;
    open(dialog);
    dialog.Code->insert(u("ส่วนลด"));
    QTest::keyClick(dialog.Code, Qt::Key_Return);
    // The result is ordered by description: " 10%" sorts before " 100" because '%' comes before
    // '0', so DISC10 is row 0 and DISC100 is row 1.
    ASSERT_EQ(codes(dialog), (QStringList{QStringLiteral("DISC10"), QStringLiteral("DISC100")}));
    QTest::keyClick(dialog.DgSearch, Qt::Key_Down);
    // Down makes row 1 (DISC100) current, and the keypad Enter chooses it just as Return does.
    QTest::keyClick(dialog.DgSearch, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ReturnValue, QStringLiteral("DISC100"));
}

TEST_F(SimpleSearch, DownArrowLeavesTheTextForTheGrid) {
    TFrSimpleSearch dialog;
    open(dialog);
    // An empty text lists all seven rows in description order: OREILLY, PATH, BANG and then the
    // Thai descriptions.
    QTest::keyClick(dialog.Code, Qt::Key_Return); // every row
    dialog.Code->setFocus();
    QTest::keyClick(dialog.Code, Qt::Key_Down);
    EXPECT_EQ(dialog.focusWidget(), dialog.DgSearch);
    EXPECT_EQ(dialog.DgSearch->currentRow(), 0); // the arrow moved the focus, not the row
    QTest::keyClick(dialog.DgSearch, Qt::Key_Down);
    // One Down has moved to row 1, which in description order is PATH.
    QTest::keyClick(dialog.DgSearch, Qt::Key_Return);
    EXPECT_EQ(dialog.ReturnValue, QStringLiteral("PATH"));
}

TEST_F(SimpleSearch, EscapeAndEmptyChoicesHandNothingBack) {
    struct Case {
        const char* name;
        std::function<void(TFrSimpleSearch&)> act;
    };
    // Every way out here must end Rejected and clear ReturnValue. This includes OK pressed with no
    // row to choose.
    const Case cases[] = {
        {"Escape after choosing a row",
         [](TFrSimpleSearch& d) {
             QTest::keyClick(d.Code, Qt::Key_Return);
             QTest::keyClick(d.DgSearch, Qt::Key_Escape);
         }},
        {"Escape in the text", [](TFrSimpleSearch& d) { QTest::keyClick(d.Code, Qt::Key_Escape); }},
        {"OK before any search", [](TFrSimpleSearch& d) { d.BtOk->click(); }},
        {"OK on an empty result",
         [](TFrSimpleSearch& d) {
             // The typed text becomes "NOTHING LIKE IT", which no description contains, so OK has
             // no current row.
             QTest::keyClicks(d.Code, QStringLiteral("nothing like it"));
             QTest::keyClick(d.Code, Qt::Key_Return);
             d.BtOk->click();
         }},
        {"Cancel", [](TFrSimpleSearch& d) { d.BtCancel->click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFrSimpleSearch dialog;
        // ReturnValue starts as "OLD", so the empty check shows that the dialog clears it on a
        // rejection and does not just leave it unset.
        dialog.ReturnValue = QStringLiteral("OLD");
        open(dialog);
        c.act(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(dialog.ReturnValue.isEmpty());
    }
}

TEST_F(SimpleSearch, DoubleClickChooses) {
    TFrSimpleSearch dialog;
    open(dialog);
    dialog.Code->insert(u("ชำระเงิน"));
    QTest::keyClick(dialog.Code, Qt::Key_Return);
    ASSERT_EQ(codes(dialog), QStringList{QStringLiteral("CASH")});
    // visualRect gives the cell in viewport coordinates, which is why the double-click is sent to
    // viewport() and not to the grid itself.
    const QRect cell = dialog.DgSearch->visualRect(dialog.DSearch->index(0, 0));
    QTest::mouseDClick(dialog.DgSearch->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ReturnValue, QStringLiteral("CASH"));
}

// What a search text finds: the text is a value, never SQL; "%" and "_"
// keep their meaning of the original server (any text, any character).
TEST_F(SimpleSearch, SearchTextsFindTheirRows) {
    struct Case {
        const char* text;
        QStringList codes;
    };
    const QStringList all{QStringLiteral("OREILLY"), QStringLiteral("PATH"), QStringLiteral("BANG"),
                          QStringLiteral("CR30"),    QStringLiteral("CASH"), QStringLiteral("DISC10"),
                          QStringLiteral("DISC100")};
    // The text may appear anywhere in the description, and letter case does not matter ("wow!"
    // finds "Wow! Deal"). Worked case: "ลด 10%บาท" finds only DISC100, because "%" covers the "0 "
    // between "ลด 10" and "บาท" in "ส่วนลด 100 บาท". "\\" is a literal backslash and finds PATH.
    const Case cases[] = {
        {"", all}, // every row of the group, by description
        {"'", {QStringLiteral("OREILLY")}},
        {"o'reilly", {QStringLiteral("OREILLY")}},
        {"O'R' OR '1'='1", {}},
        {"10%", {QStringLiteral("DISC10"), QStringLiteral("DISC100")}},
        {"%", all},
        {"ลด 10%บาท", {QStringLiteral("DISC100")}},
        {"เงินสด", {QStringLiteral("CASH")}}, // the other group's row stays out
        {"ค้าง", {QStringLiteral("CR30")}},
        {"C:\\TEMP", {QStringLiteral("PATH")}},
        {"\\", {QStringLiteral("PATH")}},
        {"wow!", {QStringLiteral("BANG")}},
        {"!", {QStringLiteral("BANG")}},
        {"ไม่มี", {}},
    };
    TFrSimpleSearch dialog;
    open(dialog);
    // One dialog is reused for all cases. Each case sets the text and calls BtSearchClick
    // directly, so every result comes from a fresh search.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dialog.Code->setText(u(c.text));
        dialog.BtSearchClick();
        EXPECT_EQ(codes(dialog), c.codes);
    }
}

TEST_F(SimpleSearch, CaptionsFollowTheUsersLanguage) {
    struct Case {
        bool thai;
        const char* caption;
        const char* label;
        const char* titles[2];
        const char* buttons[3];
    };
    const Case cases[] = {
        {true, "ค้นหาหน่วยงาน", "รายละเอียด", {"รายละเอียด", "รหัส"}, {"ค้นหา", "เลือก", "ไม่เลือก"}},
        {false, "", "Description", {"Description", "Code"}, {"Search", "Choose", "Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thai);
        // The language is set before the dialog is built; the assertions show the captions are
        // chosen for the language current at that point.
        config->ThaiLanguage = c.thai;
        TFrSimpleSearch dialog;
        dialog.DialogCaption = u(c.caption);
        open(dialog);
        EXPECT_EQ(dialog.windowTitle(), c.thai ? u(c.caption) : QStringLiteral("Search"));
        EXPECT_EQ(dialog.Label3->text(), u(c.label));
        EXPECT_EQ(dialog.DSearch->headerData(0, Qt::Horizontal).toString(), u(c.titles[0]));
        EXPECT_EQ(dialog.DSearch->headerData(1, Qt::Horizontal).toString(), u(c.titles[1]));
        EXPECT_EQ(dialog.BtSearch->text(), u(c.buttons[0]));
        EXPECT_EQ(dialog.BtOk->text(), u(c.buttons[1]));
        EXPECT_EQ(dialog.BtCancel->text(), u(c.buttons[2]));
        // The grid has a tooltip only in Thai.
        EXPECT_EQ(dialog.DgSearch->toolTip().isEmpty(), !c.thai);
        // The column widths, 380 for the description and 120 for the code, are the same in both
        // languages.
        EXPECT_EQ(dialog.DgSearch->columnWidth(0), 380);
        EXPECT_EQ(dialog.DgSearch->columnWidth(1), 120);
    }
}

TEST_F(SimpleSearch, ShowSimpleSearchHandsBackTheChosenCode) {
    // Each onDialog lambda gets the dialog that ShowSimpleSearch shows, drives it with keys and
    // returns its result. The boolean and the chosen value checked after each call follow that
    // result.
    lookup::installSimpleSearch();
    ui::ScriptedModal modal;
    QString seenCaption;
    modal.onDialog = [&](QDialog& d) {
        auto& dialog = static_cast<TFrSimpleSearch&>(d);
        showActive(dialog);
        seenCaption = dialog.windowTitle();
        EXPECT_TRUE(dialog.Code->text().isEmpty()); // emptied on every show
        // "ส่วน" finds DISC10 and DISC100. Ctrl+End then makes the last row, DISC100, current
        // before Return.
        dialog.Code->insert(u("ส่วน"));
        QTest::keyClick(dialog.Code, Qt::Key_Return);
        QTest::keyClick(dialog.DgSearch, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(dialog.DgSearch, Qt::Key_Return);
        return dialog.result();
    };
    QString chosen;
    EXPECT_TRUE(dm->ShowSimpleSearch(u("ค้นหาเงื่อนไข"), QString(), QStringLiteral("Misc"),
                                     QStringLiteral("GroupCode = 'PAYTERM'"), QString(), &chosen));
    EXPECT_EQ(chosen, QStringLiteral("DISC100"));
    EXPECT_EQ(seenCaption, u("ค้นหาเงื่อนไข"));
    // keptSimpleSearch returns the dialog instance that the next call is checked to reuse, and it
    // still holds the last choice.
    TFrSimpleSearch* first = lookup::keptSimpleSearch();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ReturnValue, QStringLiteral("DISC100"));

    // The dialog is kept for the run; named fields and a blank caption.
    modal.onDialog = [&](QDialog& d) {
        auto& dialog = static_cast<TFrSimpleSearch&>(d);
        showActive(dialog);
        seenCaption = dialog.windowTitle();
        // The same dialog held text from the previous show, yet Code is empty again.
        EXPECT_TRUE(dialog.Code->text().isEmpty());
        QTest::keyClicks(dialog.Code, QStringLiteral("other"));
        QTest::keyClick(dialog.Code, Qt::Key_Return);
        QTest::keyClick(dialog.DgSearch, Qt::Key_Return);
        return dialog.result();
    };
    // There is no condition, so every group is open to the search. "other" answers only the OTHER
    // group's row, and what comes back is its Description, the field named second.
    EXPECT_TRUE(dm->ShowSimpleSearch(QString(), QStringLiteral("Description"), QStringLiteral("Misc"),
                                     QString(), QStringLiteral("GroupCode"), &chosen));
    EXPECT_EQ(lookup::keptSimpleSearch(), first);
    // With a blank caption the title falls back to "Search".
    EXPECT_EQ(seenCaption, QStringLiteral("Search"));
    EXPECT_EQ(chosen, u("เงินสดย่อย"));

    modal.onDialog = [&](QDialog& d) {
        showActive(d);
        QTest::keyClick(static_cast<TFrSimpleSearch&>(d).Code, Qt::Key_Escape);
        return d.result();
    };
    EXPECT_FALSE(
        dm->ShowSimpleSearch(QString(), QString(), QStringLiteral("Misc"), QString(), QString(), &chosen));
    EXPECT_TRUE(chosen.isEmpty());
    // Three calls, three dialogs shown; the refusal test below expects zero.
    EXPECT_EQ(modal.dialogsShown(), 3);
}

TEST_F(SimpleSearch, ShowSimpleSearchRefusesNamesThatAreNotNames) {
    lookup::installSimpleSearch();
    ui::ScriptedModal modal;
    // A table or field argument carrying more than a name throws std::invalid_argument before any
    // dialog is shown.
    EXPECT_THROW(dm->ShowSimpleSearch(QString(), QStringLiteral("Code"),
                                      QStringLiteral("Misc; DELETE FROM Misc"), QString(), QString()),
                 std::invalid_argument);
    EXPECT_THROW(dm->ShowSimpleSearch(QString(), QStringLiteral("Code, (SELECT 1)"), QStringLiteral("Misc"),
                                      QString(), QString()),
                 std::invalid_argument);
    EXPECT_EQ(modal.dialogsShown(), 0);
}

// A large code table: the grid shows the first rows at once and reads the
// rest as the user goes down it; the last row can still be chosen.
TEST_F(SimpleSearch, ALargeTableIsReadAsTheGridScrolls) {
    constexpr int kRows = 1000;
    QStringList all;
    {
        data::Transaction tx(*seed);
        for (int n = 0; n < kRows; ++n) {
            // The number is padded to four digits (B0000 to B0999), so the codes sort in insert
            // order and the full list can be compared with all at the end.
            all << QStringLiteral("B%1").arg(n, 4, 10, QLatin1Char('0'));
            seed->execute(u("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('BIG', :C, :D)"),
                          {{u("C"), all.last()}, {u("D"), u("รายการ %1").arg(n, 4, 10, QLatin1Char('0'))}});
        }
        tx.commit();
    }
    TFrSimpleSearch dialog;
    dialog.TableName = QStringLiteral("Misc");
    dialog.ExtraCondition = QStringLiteral("GroupCode = 'BIG'");
    showActive(dialog);
    QTest::keyClick(dialog.Code, Qt::Key_Return);
    // The first search reads only part of the 1000 rows, so shown lies strictly between 0 and
    // kRows.
    const int shown = dialog.DSearch->rowCount();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, kRows);
    EXPECT_EQ(dialog.DSearch->index(0, 1).data().toString(), QStringLiteral("B0000"));

    // Chosen at once: the caller's next statement does not wait for the
    // rows nobody looked at.
    QTest::keyClick(dialog.DgSearch, Qt::Key_Return);
    EXPECT_EQ(dialog.ReturnValue, QStringLiteral("B0000"));
    // 1000 BIG rows plus 7 PAYTERM rows plus 1 OTHER row gives 1008. The count runs through DMdata
    // while the dialog's query still has rows it has not read.
    EXPECT_EQ(dm->DMdata->scalar(u("SELECT COUNT(*) FROM Misc")).toInt(), kRows + 7 + 1);
    // Choosing does not read the remaining rows: the row count is unchanged and QSearch still
    // stands on B0000.
    EXPECT_EQ(dialog.DSearch->rowCount(), shown);
    EXPECT_EQ(dialog.QSearch->field(QStringLiteral("Code")).asString(), QStringLiteral("B0000"));

    showActive(dialog);
    QTest::keyClick(dialog.Code, Qt::Key_Return);

    // Ctrl+End goes to the last row read so far; the grid then reads more.
    for (int i = 0; i < kRows && dialog.DSearch->canFetchMore({}); ++i) {
        QTest::keyClick(dialog.DgSearch, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(dialog.DSearch->rowCount(), kRows);
    // All rows have now been read, so this Ctrl+End lands on B0999, the true last row.
    QTest::keyClick(dialog.DgSearch, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(codes(dialog), all);
    QTest::keyClick(dialog.DgSearch, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ReturnValue, QStringLiteral("B0999"));
}

} // namespace
