// A small document window, worked with the keyboard alone: a header of
// data-aware edits, the lines grid below, and the form's key conventions.

#include "GridTestSupport.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Modal.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace gridtest;
using namespace zelt::ui;
using zelt::data::DataSet;
using zelt::data::MemoryTable;
using zelt::data::ValueKind;

namespace {

// Test window built like a document form: hd is a header table with one appended record, bound to
// two edits, and dt is the lines table shown by the grid. The fields are public so the tests can
// read and steer them directly.
class LinesWindow : public QWidget {
public:
    LinesWindow() {
        hd.addField(u("DocNo"), ValueKind::Text, 20);
        hd.addField(u("VendorName"), ValueKind::Text, 60);
        hd.open();
        hd.append();
        addLineFields(dt);
        // Each new line is numbered from dt's record count at that moment; the first test expects
        // the second line it types to keep RecNo 2 after the first is deleted.
        dt.onNewRecord = [](DataSet& d) { d.setValue(u("RecNo"), d.recordCount()); };

        auto* layout = new QVBoxLayout(this);
        docNo = new DbEdit(&hd, u("DocNo"), this);
        docNo->setObjectName(u("DocNo"));
        // Upper-casing happens in the edit, so typed "po-001" is stored as "PO-001".
        docNo->setUpperCase(true);
        vendor = new DbEdit(&hd, u("VendorName"), this);
        vendor->setObjectName(u("VendorName"));
        grid = new DocGrid(this);
        grid->setObjectName(u("DgDt"));
        layout->addWidget(docNo);
        layout->addWidget(vendor);
        layout->addWidget(grid);
        grid->setDataSet(&dt);
        defineLineEditors(*grid);
        grid->setColumns(lineLayout());
        // What a form's code exit does: the name of the product typed.
        connect(grid, &DocGrid::editorExited, this, [this](const QString& field, const QVariant&) {
            if (field == u("ProductCode"))
                dt.setValue(u("ProductName"), u("ชื่อ ") + dt.value(u("ProductCode")).toString());
        });

        keys = new FormKeys(this);
        // Counts Escapes that reach the form, so the tests can tell whether the grid kept Escape
        // for itself.
        keys->onEscape = [this] { ++exitQuestions; };
        // Preview is switched off while the grid holds focus and back on when focus leaves it.
        connect(grid, &DocGrid::gridEntered, this, [this] { keys->setPreview(false); });
        connect(grid, &DocGrid::gridExited, this, [this] { keys->setPreview(true); });
        // Leaves dt inserting an empty line; a test that wants only its own lines cancels it
        // first.
        dt.append(); // a new document starts with one empty line
        resize(1000, 400);
    }

    MemoryTable hd;
    MemoryTable dt;
    DbEdit* docNo = nullptr;
    DbEdit* vendor = nullptr;
    DocGrid* grid = nullptr;
    FormKeys* keys = nullptr;
    int exitQuestions = 0;
};

// The whole document is entered with Return, arrows and Escape only, with focus moving header,
// vendor, grid.
TEST(LinesWindow, AHeaderAndLinesAreTypedWithTheKeyboardAlone) {
    ScriptedModal script;
    LinesWindow w;
    showActive(w);
    w.docNo->setFocus();

    type(u("po-001"));
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), w.vendor);
    type(u("บริษัท ผู้ขาย จำกัด"));
    press(Qt::Key_Return);
    ASSERT_TRUE(focused() == w.grid || w.grid->isAncestorOf(focused()));
    EXPECT_EQ(w.hd.value(u("DocNo")).toString(), u("PO-001"));
    EXPECT_EQ(w.hd.value(u("VendorName")).toString(), u("บริษัท ผู้ขาย จำกัด"));

    // First line: type, code, date, quantity; the Enter after the quantity
    // starts the second line.
    press(Qt::Key_Return); // from the line number to the type list
    ASSERT_EQ(w.grid->currentField(), u("ProductType"));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    type(u("p100"));
    press(Qt::Key_Return);
    type(u("01/04/2026"));
    press(Qt::Key_Return);
    type(u("5"));
    press(Qt::Key_Return);
    ASSERT_EQ(w.dt.recordCount(), 2);
    EXPECT_EQ(w.grid->currentRow(), 1);
    EXPECT_EQ(w.grid->currentField(), u("ProductType"));

    // Second line; then a third, left again with Escape.
    press(Qt::Key_Down);
    // Two Downs move further in the type list than the first line's one, so the stored type is
    // expected to be S.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    type(u("s200"));
    press(Qt::Key_Return);
    press(Qt::Key_Return); // no date
    type(u("2.5"));
    press(Qt::Key_Return);
    ASSERT_EQ(w.dt.recordCount(), 3);
    // Two Escapes are needed: the first closes the open editor, and the second cancels the
    // appended line, bringing the count back from 3 to 2.
    press(Qt::Key_Escape); // the editor
    press(Qt::Key_Escape); // the new line
    EXPECT_EQ(w.dt.recordCount(), 2);
    EXPECT_EQ(w.exitQuestions, 0) << "Escape in the grid is the grid's";

    // Delete the first line: No keeps it, Yes deletes it.
    press(Qt::Key_Up);
    ASSERT_EQ(w.grid->currentRow(), 0);
    // The next confirmation is answered No, so the first Ctrl+Delete must leave both lines.
    script.answer(QMessageBox::No);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w.dt.recordCount(), 2);
    script.answer(QMessageBox::Yes);
    press(Qt::Key_Delete, Qt::ControlModifier);
    // Both deletes asked the same question, so the No answer still showed the box.
    EXPECT_EQ(script.texts(), (QStringList{u("ลบรายการนี้ ?"), u("ลบรายการนี้ ?")}));

    ASSERT_EQ(w.dt.recordCount(), 1);
    w.dt.first();
    // The surviving line is the second one typed, with its RecNo kept rather than renumbered.
    EXPECT_EQ(w.dt.value(u("RecNo")).toInt(), 2);
    EXPECT_EQ(w.dt.value(u("ProductType")).toString(), u("S"));
    EXPECT_EQ(w.dt.value(u("ProductCode")).toString(), u("S200"));
    EXPECT_EQ(w.dt.value(u("ProductName")).toString(), u("ชื่อ S200"));
    // The date skipped with a bare Return is stored as null, not an empty value.
    EXPECT_TRUE(w.dt.value(u("ShipDate")).isNull());
    EXPECT_DOUBLE_EQ(w.dt.value(u("Quantity")).toDouble(), 2.5);

    // Out of the grid, Escape is the form's again.
    w.docNo->setFocus();
    // With focus back in a header edit, Escape reaches FormKeys and is counted once.
    press(Qt::Key_Escape);
    EXPECT_EQ(w.exitQuestions, 1);
}

// The form's fields after the grid (the footer), reached by Tab.
DbEdit* addFooter(LinesWindow& w) {
    auto* footer = new DbEdit(&w.hd, u("VendorName"), &w);
    footer->setObjectName(u("Footer"));
    w.layout()->addWidget(footer);
    footer->show();
    return footer;
}

// True when the grid itself or any child of it, such as an open cell editor, holds focus.
bool inGrid(const LinesWindow& w) {
    return focused() == w.grid || w.grid->isAncestorOf(focused());
}

// Tab leaves the grid even while a cell editor is open, and Shift+Tab re-enters it before going
// back to the vendor edit.
TEST(LinesWindow, TabAndShiftTabMoveThroughTheFieldsIntoAndOutOfTheGrid) {
    ScriptedModal script;
    LinesWindow w;
    DbEdit* footer = addFooter(w);
    showActive(w);
    w.docNo->setFocus();

    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), w.vendor);
    press(Qt::Key_Tab);
    ASSERT_TRUE(inGrid(w));
    press(Qt::Key_Return); // an editor open on the line
    ASSERT_TRUE(w.grid->isEditing());
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), footer);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(inGrid(w));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), w.vendor);
}

// A date that does not exist (31 February) must be refused on each way out of the cell: one
// message, the editor left open with the typed text and focus, and neither the row nor the record
// changed.
TEST(LinesWindow, ATextTheCellCannotTakeStaysInItsEditorOnEveryWayOut) {
    enum class Way { Enter, Tab, ClickOnAField, ClickOnAnotherLine };
    for (const Way way : {Way::Enter, Way::Tab, Way::ClickOnAField, Way::ClickOnAnotherLine}) {
        SCOPED_TRACE(int(way));
        ScriptedModal script;
        LinesWindow w;
        DbEdit* footer = addFooter(w);
        // Drops the empty line appended by the constructor so the grid holds just the two lines
        // added below.
        w.dt.cancel();
        addLine(w.dt, 1, "P100", 1);
        addLine(w.dt, 2, "P200", 2);
        showActive(w);
        w.grid->setFocus();
        w.grid->setCurrentCell(0, u("ShipDate"));
        press(Qt::Key_F2);
        ASSERT_TRUE(w.grid->isEditing());
        type(u("31/02/2026"));

        switch (way) {
        case Way::Enter:
            press(Qt::Key_Return);
            break;
        case Way::Tab:
            press(Qt::Key_Tab);
            break;
        case Way::ClickOnAField:
            // Moving focus with the mouse reason stands for a click without sending mouse events.
            footer->setFocus(Qt::MouseFocusReason);
            break;
        case Way::ClickOnAnotherLine:
            w.grid->setFocus(Qt::MouseFocusReason);
            w.grid->setCurrentCell(1, u("Quantity"));
            break;
        }
        // Lets queued events run so any deferred refusal has happened before the checks.
        QCoreApplication::processEvents();

        EXPECT_EQ(script.messages().size(), 1);
        ASSERT_TRUE(w.grid->isEditing());
        auto* editor = qobject_cast<QLineEdit*>(w.grid->currentEditor());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), u("31/02/2026"));
        EXPECT_TRUE(editor->hasFocus());
        EXPECT_EQ(w.grid->currentRow(), 0);
        EXPECT_EQ(w.dt.recNo(), 0);
        EXPECT_TRUE(w.dt.value(u("ShipDate")).isNull());
    }
}

// F5 asks the column's search function; an empty answer leaves the typed text, and a code goes
// into the editor upper-cased, unwritten until the cell is left like a typed code.
TEST(LinesWindow, ACodeChosenInTheColumnsSearchIsCheckedAsATypedOne) {
    ScriptedModal script;
    LinesWindow w;
    // Captured by reference, so setting it between the two F5 presses changes what the search
    // returns.
    std::optional<QString> answer;
    w.grid->setColumnSearch(u("ProductCode"), [&] { return answer; });
    showActive(w);
    w.grid->setFocus();
    w.grid->setCurrentCell(0, u("ProductCode"));
    press(Qt::Key_F2);
    type(u("P1"));

    press(Qt::Key_F5); // cancelled: the typed text stays
    auto* editor = qobject_cast<QLineEdit*>(w.grid->currentEditor());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), u("P1"));

    answer = u("p900");
    press(Qt::Key_F5);
    editor = qobject_cast<QLineEdit*>(w.grid->currentEditor());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), u("P900"));
    EXPECT_TRUE(w.dt.value(u("ProductCode")).isNull()) << "written when the cell is left, as typed";
    press(Qt::Key_Return);
    EXPECT_EQ(w.dt.value(u("ProductCode")).toString(), u("P900"));
    EXPECT_EQ(w.dt.value(u("ProductName")).toString(), u("ชื่อ P900")) << "the column's exit ran";
}

} // namespace
