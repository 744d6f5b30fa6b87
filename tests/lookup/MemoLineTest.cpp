// The editor of a line's two description texts: OK keeps what was typed,
// Cancel and Escape put both texts back, Search fills the first one with a
// ready-made text.

#include "SearchFixture.h"

#include "lookup/Fr_MemoLine.h"
#include "lookup/Fr_SearchMasters.h"
#include "platform/data/MemoryTable.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ResultGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace zelt;
using lookup::TFrMemoLine;
using test::u;

namespace {

// Binds the memo editor to a one-row in-memory table QDt whose two text fields start as a text
// with a double quote and one with a quote and a percent sign.
class MemoLine : public test::SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        // Twenty times a 19-character phrase, 380 characters, so a search that handed back only
        // the grid's text would fall short.
        longMemo = u("ท่อเหล็กอาบสังกะสี ").repeated(20); // longer than a grid cell shows
        seed->execute(u("INSERT INTO ProductMemo (Code, MemoLine) VALUES ('PIPE', :M)"),
                      {{u("M"), longMemo}});
        line.addField(u("MemoLine"), data::ValueKind::Text);
        line.addField(u("MemoLine2"), data::ValueKind::Text);
        line.open();
        line.append();
        line.setValue(u("MemoLine"), u("ข้อต่อ 1/2\""));
        line.setValue(u("MemoLine2"), u("O'Brien 50%"));
        // Posted, so each test starts with the row in Browse state.
        line.post();
    }

    // Chooses the memo PIPE in the memo search.
    static int choosePipe(QDialog& d) {
        // Only valid when the modal shown is the memo search; "pi" finds PIPE by code prefix in
        // any case, the first Return searches, the second chooses it, and the result goes back to
        // the scripted modal.
        auto& search = static_cast<lookup::TFrSearchProdMemo&>(d);
        showActive(search);
        QTest::keyClicks(search.Code, QStringLiteral("pi"));
        QTest::keyClick(search.Code, Qt::Key_Return);
        QTest::keyClick(search.DgSearch, Qt::Key_Return);
        return search.result();
    }

    // Adds to both texts; the second one keeps the focus, its text not
    // written yet.
    static void typeInBoth(TFrMemoLine& d) {
        // Appends after the loop's Ctrl+End; Tab moves to the second text, whose end is reached
        // with Ctrl+End before typing.
        QTest::keyClicks(d.DBMemo1, QStringLiteral(" x2"));
        QTest::keyClick(d.DBMemo1, Qt::Key_Tab);
        QTest::keyClick(d.DBMemo2, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(d.DBMemo2, QStringLiteral(" new"));
    }

    data::MemoryTable line{QStringLiteral("QDt")};
    QString longMemo;
};

TEST_F(MemoLine, OkKeepsCancelAndEscapePutBothTextsBack) {
    const QString first = u("ข้อต่อ 1/2\"");
    const QString second = u("O'Brien 50%");
    struct Case {
        const char* name;
        std::function<void(TFrMemoLine&)> act;
        bool accepted;
        QString memo1;
        QString memo2;
    };
    const Case cases[] = {
        {"Ok after typing in both, the second not left",
         [](TFrMemoLine& d) {
             typeInBoth(d);
             d.BtOk->click();
         },
         true, first + u(" x2"), second + u(" new")},
        {"Cancel after typing in both",
         [](TFrMemoLine& d) {
             typeInBoth(d);
             d.BtCancel->click();
         },
         false, first, second},
        {"Escape while typing",
         [](TFrMemoLine& d) {
             typeInBoth(d);
             QTest::keyClick(d.DBMemo2, Qt::Key_Escape);
         },
         false, first, second},
        {"Search, then Ok",
         [](TFrMemoLine& d) {
             ui::ScriptedModal modal;
             modal.onDialog = &choosePipe;
             d.BtSearch->click();
             // Search opens exactly one modal dialog.
             EXPECT_EQ(modal.dialogsShown(), 1);
             d.BtOk->click();
         },
         true, longMemo, second},
        {"Search, then Escape",
         [](TFrMemoLine& d) {
             ui::ScriptedModal modal;
             modal.onDialog = &choosePipe;
             d.BtSearch->click();
             // Escape after the search puts back the ready-made text as well.
             QTest::keyClick(d.DBMemo1, Qt::Key_Escape);
         },
         false, first, second},
        {"Search cancelled, then Ok",
         [](TFrMemoLine& d) {
             ui::ScriptedModal modal;
             // Escape in the code box cancels the search, so the texts stay and Ok still accepts
             // the editor.
             modal.onDialog = [](QDialog& search) {
                 showActive(search);
                 QTest::keyClick(static_cast<lookup::TFrSearch&>(search).Code, Qt::Key_Escape);
                 return search.result();
             };
             d.BtSearch->click();
             d.BtOk->click();
         },
         true, first, second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both texts are put back before each case, since the previous case may have accepted
        // changes.
        line.edit();
        line.setValue(u("MemoLine"), first);
        line.setValue(u("MemoLine2"), second);
        line.post();
        TFrMemoLine dialog;
        // Binds both text boxes to the row, which is why the second text is shown in these cases.
        dialog.SetDataSet(&line);
        dialog.AllowMemoSearch = true;
        showActive(dialog);
        EXPECT_EQ(dialog.focusWidget(), dialog.DBMemo1);
        QTest::keyClick(dialog.DBMemo1, Qt::Key_End, Qt::ControlModifier);
        c.act(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
        // The search writes the whole ready-made text, not only what its grid shows.
        EXPECT_EQ(line.value(u("MemoLine")).toString(), c.memo1);
        EXPECT_EQ(line.value(u("MemoLine2")).toString(), c.memo2);
        EXPECT_EQ(dialog.DBMemo1->toPlainText(), line.value(u("MemoLine")).toString());
        EXPECT_EQ(dialog.DBMemo2->toPlainText(), line.value(u("MemoLine2")).toString());
        // A case can leave the row in edit; posting returns it to Browse so the next case's edit()
        // starts cleanly.
        if (line.state() != data::DataSetState::Browse)
            line.post();
    }
}

TEST_F(MemoLine, TheSecondTextAndTheSearchShowOnlyWhenGiven) {
    for (bool second : {false, true}) {
        for (bool search : {false, true}) {
            SCOPED_TRACE(testing::Message() << "second " << second << ", search " << search);
            TFrMemoLine dialog;
            // Only the first box is bound here; the second box and its label show only when bound,
            // the search button only with AllowMemoSearch.
            dialog.DBMemo1->setDataSet(&line);
            if (second)
                dialog.DBMemo2->setDataSet(&line);
            dialog.AllowMemoSearch = search;
            showActive(dialog);
            EXPECT_EQ(dialog.DBMemo2->isVisible(), second);
            EXPECT_EQ(dialog.Label2->isVisible(), second);
            EXPECT_EQ(dialog.BtSearch->isVisible(), search);
            QTest::keyClicks(dialog.DBMemo1, QStringLiteral("!"));
            // Escape drops the typed "!", leaving the row's first text as set up.
            QTest::keyClick(dialog.DBMemo1, Qt::Key_Escape);
            EXPECT_EQ(line.value(u("MemoLine")).toString(), u("ข้อต่อ 1/2\""));
        }
    }
}

} // namespace
