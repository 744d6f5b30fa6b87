// The two base document forms, through small forms derived from them as
// the document forms derive, on a company's data.
#include "lookup/SearchFixture.h"

#include "forms/Fr_Form.h"
#include "forms/Fr_HdDtTransaction.h"
#include "lookup/Fa_GetDocument.h"
#include "platform/data/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbNumberEdit.h"
#include "platform/ui/DocGrid.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>

namespace zelt::test {

namespace {

// An import-like document: the header by number, its lines.
class TestHdDtForm : public forms::TFrHdDtTransaction {
public:
    // The header is read by the :GetNo parameter and the lines by :GetId; the grid has one
    // Quantity column with the number editor QQnty. The counters record each time a shortcut
    // reaches AcSave or AcDel.
    TestHdDtForm() {
        setWindowTitle(QStringLiteral("Test document"));
        QHd->sql() << QStringLiteral("Select Id, ImNo, ImDate, Remark From ImHd Where (ImNo = :GetNo)");
        QDt->sql() << QStringLiteral("Select ID, ImHd, Quantity From ImDt Where (ImHd = :GetId)");
        bindHeader(QStringLiteral("ImNo"), QStringLiteral("ImDate"));
        DgDt->defineEditor(ui::GridEditor::number(QStringLiteral("QQnty")));
        DgDt->setColumns({{QStringLiteral("Quantity"), 10, false, QStringLiteral("QQnty"), u("จำนวน")}});
        connect(AcSave, &QAction::triggered, this, [this] { ++saves; });
        connect(AcDel, &QAction::triggered, this, [this] { ++deletes; });
        setFormSize(800, 560);
    }
    // Opens both queries with empty parameters, an empty number and id 0, before the base FormShow
    // runs on them.
    void FormShow() override {
        QHd->setParam(QStringLiteral("GetNo"), QString());
        QHd->open();
        QDt->setParam(QStringLiteral("GetId"), 0);
        QDt->open();
        TFrHdDtTransaction::FormShow();
    }
    // Showing the form runs this once, so news starts at 1. A header row is appended only when the
    // query is empty.
    void AcNewExecute() override {
        TFrHdDtTransaction::AcNewExecute();
        ++news;
        if (QHd->isEmpty())
            QHd->append();
    }
    // What a derived form does once its document is ready for the user.
    void allowSaving() {
        AcSave->setEnabled(true);
        AcDel->setEnabled(true);
    }

    int news = 0;
    int saves = 0;
    int deletes = 0;
};

class TestForm : public forms::TFrForm {
public:
    TestForm() {
        setWindowTitle(QStringLiteral("Test order"));
        setFormSize(600, 300);
    }
};

// Every test gets a freshly shown and active form; the form is destroyed before the base fixture's
// TearDown.
class BaseForms : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        form = std::make_unique<TestHdDtForm>();
        showActive(*form);
    }
    void TearDown() override {
        form.reset();
        SearchFixture::TearDown();
    }
    static void showActive(QWidget& w) {
        w.show();
        w.activateWindow();
        // On failure the ASSERT only returns from this helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(focused(), Qt::Key(key), mods);
    }
    // True for the grid itself or any child of it, such as an open cell editor.
    bool inGrid() const { return focused() == form->DgDt || form->DgDt->isAncestorOf(focused()); }

    // Answers questions with queued replies and records every message shown.
    ui::ScriptedModal modal;
    std::unique_ptr<TestHdDtForm> form;
};

TEST_F(BaseForms, AfterStartSaveAndDeleteWaitForTheDerivedForm) {
    EXPECT_EQ(form->news, 1);
    // After start, save and delete stay disabled until a derived form calls allowSaving.
    EXPECT_FALSE(form->AcSave->isEnabled());
    EXPECT_FALSE(form->AcDel->isEnabled());
    EXPECT_TRUE(form->keyPreview());
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Test document"));

    TestForm order;
    showActive(order);
    // The base form hides the history, copy, print and change-code buttons; new, delete, save and
    // exit stay visible.
    for (QToolButton* hidden : {order.BHist, order.BCopy, order.BPrint, order.BChgCode})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    for (QToolButton* shown : {order.BNew, order.BDel, order.BSave, order.BExit})
        EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
    EXPECT_FALSE(order.ChgCode->isVisible());
    EXPECT_FALSE(order.AcChgCode->isEnabled());
    EXPECT_FALSE(order.AcSave->isEnabled());
    order.hide();
}

TEST_F(BaseForms, TheShortcutsRunTheirActions) {
    form->allowSaving();
    form->FaGetDocNo->DocNo->setFocus();
    // F3 runs New, F10 Save, F8 Delete and Ctrl+X Exit; only Exit asks a question.
    press(Qt::Key_F3);
    EXPECT_EQ(form->news, 2);
    // Enabled again after F3, since after start, where one New had run, both actions were
    // disabled.
    form->allowSaving();
    press(Qt::Key_F10);
    EXPECT_EQ(form->saves, 1);
    press(Qt::Key_F8);
    EXPECT_EQ(form->deletes, 1);
    EXPECT_EQ(modal.messages().size(), 0);
    // The queued No answers the exit question, so the form stays open.
    modal.answer(QMessageBox::No);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(modal.texts(), QStringList{u("ออกจากโปรแกรม ?")});
    EXPECT_TRUE(form->isVisible());
}

TEST_F(BaseForms, EnterMovesThroughTheHeaderIntoTheGridAndEscapeThereIsTheGrids) {
    form->FaGetDocNo->DocNo->setFocus();
    // Enter walks the header from the number to the date and then into the grid. There keyPreview
    // is off, so the grid handles Enter and Escape itself.
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), form->FaGetDate1->DocDate);
    press(Qt::Key_Return);
    ASSERT_TRUE(inGrid()) << focused()->metaObject()->className() << " "
                          << focused()->objectName().toStdString();
    EXPECT_FALSE(form->keyPreview());

    // In the grid Enter moves between cells and Escape cancels the cell.
    press(Qt::Key_Return);
    ASSERT_TRUE(form->DgDt->isEditing());
    QTest::keyClicks(focused(), QStringLiteral("12"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(form->DgDt->isEditing());
    EXPECT_EQ(modal.messages().size(), 0) << "Escape in the grid asks nothing";

    // Out of the grid by Tab, and Enter on the last control wraps to the first.
    press(Qt::Key_Tab);
    // Tab leaves the grid for BtDeleteLine, and the form's key preview is back on.
    EXPECT_EQ(focused(), form->BtDeleteLine);
    EXPECT_TRUE(form->keyPreview());
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), form->FaGetDocNo->DocNo);
}

TEST_F(BaseForms, EveryWayOfClosingAsksOnceAndNoLeavesTheEditAsItWas) {
    enum class Way { ExitButton, CtrlX, Escape, CloseBox };
    for (const Way way : {Way::ExitButton, Way::CtrlX, Way::Escape, Way::CloseBox}) {
        SCOPED_TRACE(int(way));
        // Cleared every round so the counts below belong to this way of closing.
        modal.clear();
        auto* docNo = form->FaGetDocNo->DocNo;
        docNo->setFocus();
        // Selecting all first makes the typed text replace the number, leaving an unsaved edit.
        docNo->selectAll();
        QTest::keyClicks(docNo, QStringLiteral("IM-7"));
        const auto close = [&] {
            switch (way) {
            case Way::ExitButton:
                form->BExit->click();
                break;
            case Way::CtrlX:
                press(Qt::Key_X, Qt::ControlModifier);
                break;
            case Way::Escape:
                press(Qt::Key_Escape);
                break;
            case Way::CloseBox: // also Alt+F4: the window system asks the window to close
                form->windowHandle()->close();
                break;
            }
            // Processes events so the queued close and its question finish before the checks.
            QCoreApplication::processEvents();
        };
        modal.answer(QMessageBox::No);
        close();
        // No closes nothing and keeps the typed text as a pending edit.
        EXPECT_EQ(modal.messages().size(), 1);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(docNo->text(), QStringLiteral("IM-7"));
        EXPECT_TRUE(docNo->hasPendingEdit());
        EXPECT_EQ(modal.messages().value(0).background, QColor(Qt::green));

        modal.answer(QMessageBox::Yes);
        close();
        EXPECT_EQ(modal.messages().size(), 2);
        EXPECT_FALSE(form->isVisible());
        // Shown again so the next way starts from a visible, active form.
        showActive(*form);
    }
    // After the green question background, the company's dialog colour must be set back.
    EXPECT_EQ(dm->DialogColor, QColor(0, 0, 255)) << "the company's colour back after the question";
}

TEST_F(BaseForms, AnEnglishUserReadsEnglish) {
    // Switched before New, so the texts New sets come out in English.
    config->ThaiLanguage = false;
    form->AcNewExecute();
    EXPECT_EQ(form->PageControl1->tabText(0), QStringLiteral("Description"));
    EXPECT_EQ(form->BtDeleteLine->text(), QStringLiteral("Delete Line"));
    modal.answer(QMessageBox::No);
    form->AcExitExecute();
    EXPECT_EQ(modal.lastText(), QStringLiteral("Exit Program ?"));
    lookup::TFaGetDate date;
    EXPECT_EQ(date.caption(), QStringLiteral("Date"));
}

} // namespace

} // namespace zelt::test
