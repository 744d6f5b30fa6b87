/*
 * Tests for DocGrid, a table widget bound to a MemoryTable of document lines, driven the way a
 * user drives it: key presses, typing and mouse clicks. Each test starts from a fixture with three
 * lines, line editors defined by defineLineEditors, and the lineLayout columns, shown in an active
 * window with the grid focused. The checks look at both sides: the grid's current row, field,
 * editors and signals, and the data set's record number, state and stored values. Most tests walk
 * a table of cases through that one fixture, so each iteration undoes what it changed before the
 * next one starts.
 */
#include "GridTestSupport.h"
#include "support/EventErrors.h"

#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

using namespace gridtest;
using namespace zelt::ui;
using zelt::data::DataSetState;
using zelt::data::MemoryTable;

namespace {

// Shared setup: three lines in a memory table shown by a DocGrid that is laid out inside a plain
// window.
class DocGridTest : public ::testing::Test {
protected:
    // Fields are added before any line. The last addLine argument is the quantity: row 1 holds 3,
    // which EscapeUndoesTheEditorThenTheLine reads back after Escape.
    void SetUp() override {
        addLineFields(lines);
        addLine(lines, 1, "A001", 2);
        addLine(lines, 2, "A002", 3);
        addLine(lines, 3, "A003", 4);
        // The data set is on its first line before the grid is bound to it.
        lines.first();
        auto* box = new QVBoxLayout(&window);
        grid = new DocGrid(&window);
        grid->setObjectName(u("DgDt"));
        box->addWidget(grid);
        grid->setDataSet(&lines);
        defineLineEditors(*grid);
        grid->setColumns(lineLayout());
        window.resize(1000, 300);
        // The window is active and the grid has focus, so the keys that press and type send reach
        // the grid.
        showActive(window);
        grid->setFocus();
    }

    // Fields of the cells the current cell passes through, one Enter each.
    QStringList enterPath(int presses) {
        // Each entry is "row:field" read right after its press. Callers close any editor left open
        // with cancelEditor.
        QStringList path;
        for (int i = 0; i < presses; ++i) {
            press(Qt::Key_Return);
            path << QStringLiteral("%1:%2").arg(grid->currentRow()).arg(grid->currentField());
        }
        return path;
    }

    // Declared before window, so it is destroyed after the window and the grid the window owns,
    // which still points at it.
    MemoryTable lines;
    QWidget window;
    // Owned by window through its Qt parent. The fixture never deletes it.
    DocGrid* grid = nullptr;
};

TEST_F(DocGridTest, LayoutsAreRebuiltAgainAndAgainKeepingTheCurrentLine) {
    lines.setRecNo(1);
    grid->setCurrentCell(1, u("Quantity"));
    // Spies start after the current cell is set, so only the setColumns calls below are counted.
    QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);
    QSignalSpy titles(grid->model(), &QAbstractItemModel::headerDataChanged);
    // Counts only header changes for the horizontal (title) orientation and ignores the row
    // header.
    const auto titlesTold = [&] {
        return std::count_if(titles.begin(), titles.end(), [](const QList<QVariant>& signal) {
            return signal.at(0).value<Qt::Orientation>() == Qt::Horizontal;
        });
    };

    // The same layout again, as every line change lays it out: the titles
    // are not told (they would be drawn again).
    grid->setColumns(lineLayout());
    EXPECT_EQ(titlesTold(), 0);

    // Same fields, other flags and captions: no reset, the cell stays.
    auto layout = lineLayout(true);
    // Index 5 is one column of the seven in lineLayout. Only its caption changes here, and
    // lineLayout(true) makes the code column read-only.
    layout[5].caption = u("Qnty");
    grid->setColumns(layout);
    // Exactly one title notification covers both the flag and the caption changes.
    EXPECT_EQ(titlesTold(), 1);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(grid->model()->headerData(5, Qt::Horizontal).toString(), u("Qnty"));
    // Column 2 is the code column, now read-only.
    EXPECT_FALSE(grid->isCellEditable(grid->model()->index(1, 2)));
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentField(), u("Quantity"));

    // Other fields: the model is rebuilt and the line and field are found again.
    grid->setColumns({{u("ProductCode"), 20, false, u("ProductCode"), u("BAR CODE")},
                      {u("Quantity"), 8, false, u("QQnty"), u("จำนวน")},
                      {u("Price"), 9, false, u("EditPrice"), u("ราคา")}});
    // A different field list resets the model once. The current row and field are found again by
    // record and field name, not by column index.
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(grid->model()->columnCount(), 3);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), u("BAR CODE"));
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentField(), u("Quantity"));
    EXPECT_EQ(lines.recNo(), 1);

    // Back to the first layout.
    grid->setColumns(lineLayout());
    EXPECT_EQ(grid->model()->columnCount(), 7);
    // columnOf matches field names ignoring case: "total" finds the Total column at index 6.
    EXPECT_EQ(grid->columnOf(u("total")), 6);
}

TEST_F(DocGridTest, WidthsAreInCharactersAndCaptionsAlwaysFit) {
    // The width of the digit '0' is the unit: a layout width of 8 must give at least 8 times this
    // many pixels.
    const int digit = grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < grid->columns().size(); ++c) {
        const GridColumn& col = grid->columns()[c];
        // Captions are measured in the header's own font, which can differ from the grid's.
        const int caption = grid->horizontalHeader()->fontMetrics().horizontalAdvance(col.caption);
        SCOPED_TRACE(col.field.toStdString());
        EXPECT_GE(grid->columnWidth(c), col.width * digit);
        EXPECT_GT(grid->columnWidth(c), caption);
    }
    // A wider layout of the same field is wider.
    auto layout = lineLayout();
    // Column 3 (ProductName) asks for 60 characters, more than lineLayout gives it.
    layout[3].width = 60;
    const int before = grid->columnWidth(3);
    grid->setColumns(layout);
    EXPECT_GT(grid->columnWidth(3), before);
    // Titles are measured again in the header's new font: a long title
    // still fits.
    layout[3].width = 1;
    layout[3].caption = u("ราคาต่อหน่วยก่อนหักส่วนลด");
    grid->setColumns(layout);
    QFont larger = grid->horizontalHeader()->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    // setColumns is called again after the header font doubles, so the width is measured in the
    // larger font.
    grid->horizontalHeader()->setFont(larger);
    grid->setColumns(layout);
    EXPECT_GT(grid->columnWidth(3),
              grid->horizontalHeader()->fontMetrics().horizontalAdvance(layout[3].caption));
}

TEST_F(DocGridTest, ReadOnlyColumnsAndAGridWithoutEditingRefuseTyping) {
    struct Case {
        const char* field;
        bool editingOn;
        bool changes;
    };
    // Each case gives a field, whether the grid allows editing, and whether typing "9" and
    // pressing Enter should change the stored value.
    const Case cases[] = {
        {"ProductName", true, false}, // read-only column
        {"RecNo", true, false},       // read-only column
        {"ProductCode", true, true},  // editable column
        {"ProductCode", false, false} // editable column, editing off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Editing stays switched on or off until the next case sets it. The last case leaves it
        // off.
        grid->setEditingAllowed(c.editingOn);
        // Row 0 also moves the data set to record 0, so lines.value reads that line.
        grid->setCurrentCell(0, u(c.field));
        grid->setFocus();
        const QVariant before = lines.value(u(c.field));
        type(u("9"));
        // Only an editor that opened has something to commit. Read-only cells and a grid with
        // editing off open none.
        if (grid->isEditing())
            press(Qt::Key_Return);
        EXPECT_EQ(lines.value(u(c.field)) != before, c.changes)
            << lines.value(u(c.field)).toString().toStdString();
        lines.cancel();
        lines.first();
    }
}

TEST_F(DocGridTest, EnterVisitsEditableVisibleCellsAndGoesOnToTheNextLine) {
    struct Case {
        const char* name;
        QStringList hidden;
        bool codeReadOnly;
        QStringList path;
    };
    // Enter starts from ProductType on row 0. The path shows the editable cells in column order,
    // then the first editable cell of the next line. ProductName and RecNo never appear.
    const Case cases[] = {
        {"all editable",
         {},
         false,
         {u("0:ProductCode"), u("0:ShipDate"), u("0:Quantity"), u("1:ProductType"), u("1:ProductCode")}},
        {"read-only code skipped",
         {},
         true,
         {u("0:ShipDate"), u("0:Quantity"), u("1:ProductType"), u("1:ShipDate")}},
        {"hidden date skipped",
         {u("ShipDate")},
         false,
         {u("0:ProductCode"), u("0:Quantity"), u("1:ProductType")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& f : c.hidden)
            grid->setColumnVisible(f, false);
        grid->setColumns(lineLayout(c.codeReadOnly));
        grid->setCurrentCell(0, u("ProductType"));
        grid->setFocus();
        EXPECT_EQ(enterPath(int(c.path.size())), c.path);
        grid->cancelEditor();
        // Visibility is restored so the next case sees every column again.
        for (const QString& f : c.hidden)
            grid->setColumnVisible(f, true);
    }
}

TEST_F(DocGridTest, EnterOnTheLastCellAppendsOnlyWhenInsertingIsAllowedAndTheLineWasTyped) {
    struct Case {
        const char* name;
        bool insertAllowed;
        bool typeInNewLine;
        int records;
        QString landing; // where the cursor ends after the last Enter
    };
    const Case cases[] = {
        {"appends", true, true, 5, u("4:ProductType")},
        {"no insert: wraps within the line", false, false, 3, u("2:ProductType")},
        {"an untouched new line is not followed by another", true, false, 4, u("3:ProductType")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines appended by an earlier case would otherwise remain, so the table is refilled to
        // three lines each time.
        lines.emptyTable();
        addLine(lines, 1, "A001", 2);
        addLine(lines, 2, "A002", 3);
        addLine(lines, 3, "A003", 4);
        grid->setInsertAllowed(c.insertAllowed);
        grid->setCurrentCell(2, u("Quantity"));
        grid->setFocus();
        press(Qt::Key_Return); // last editable cell of the last line
        if (c.insertAllowed) {
            ASSERT_EQ(lines.recordCount(), 4);
            EXPECT_EQ(lines.state(), DataSetState::Insert);
            if (c.typeInNewLine) {
                grid->setCurrentCell(3, u("Quantity"));
                type(u("7"));
            } else {
                grid->setCurrentCell(3, u("Quantity"));
            }
            press(Qt::Key_Return);
        }
        EXPECT_EQ(lines.recordCount(), c.records);
        EXPECT_EQ(QStringLiteral("%1:%2").arg(grid->currentRow()).arg(grid->currentField()), c.landing);
        grid->cancelEditor();
        // Drops the pending inserted line so the next case starts in Browse.
        lines.cancel();
    }
}

TEST_F(DocGridTest, EditorsWriteTheirValuesIntoTheDataSet) {
    struct Case {
        const char* field;
        QString typed;
        QVariant expected;
        QString shown; // display text afterwards
    };
    // The code is stored upper-cased; the date is read as day/month/year; the quantity accepts a
    // thousands separator and shows four decimals; empty text stores null and shows nothing.
    const Case cases[] = {
        {"ProductCode", u("ab-12"), u("AB-12"), u("AB-12")},
        {"ShipDate", u("15/03/2026"), QDate(2026, 3, 15), u("15/03/2026")},
        {"Quantity", u("1,234.5"), 1234.5, u("1,234.5000")},
        {"Quantity", u(""), QVariant(), u("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        grid->setCurrentCell(1, u(c.field));
        grid->setFocus();
        // F2 opens the editor without typing into it. Select-all and Backspace then clear its old
        // text before the new text goes in.
        press(Qt::Key_F2);
        ASSERT_TRUE(grid->isEditing());
        auto* line = qobject_cast<QLineEdit*>(grid->currentEditor());
        ASSERT_NE(line, nullptr);
        line->selectAll();
        press(Qt::Key_Backspace);
        type(c.typed);
        press(Qt::Key_Return);
        // Reads row 1 directly from the table rather than through the current record.
        const QVariant stored = lines.cell(1, lines.fieldIndex(u(c.field)));
        // An invalid expected QVariant stands for "stored as null", as in the empty-quantity case.
        EXPECT_EQ(stored.isNull(), !c.expected.isValid());
        if (c.expected.isValid()) {
            EXPECT_TRUE(zelt::data::sameValue(stored, c.expected)) << stored.toString().toStdString();
        }
        const int col = grid->columnOf(u(c.field));
        EXPECT_EQ(grid->model()->index(1, col).data().toString(), c.shown);
        grid->cancelEditor();
        // Posting keeps each case's value in the line before the next field is edited.
        lines.post();
    }
}

TEST_F(DocGridTest, ListEditorStoresTheValueOfTheChosenText) {
    lines.setRecNo(0);
    grid->setCurrentCell(0, u("ProductType"));
    // Column 1 shows the list's text for the stored code, not the code itself.
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), u("สินค้า"));
    grid->setFocus();
    press(Qt::Key_F2);
    auto* box = qobject_cast<QComboBox*>(grid->currentEditor());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), u("สินค้า"));
    press(Qt::Key_Down); // the list takes Up and Down for itself
    press(Qt::Key_Return);
    // Down moved the list to its next item. Enter stores that item's code, "S", and the line count
    // stays 3.
    EXPECT_EQ(lines.value(u("ProductType")).toString(), u("S"));
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), u("บริการ"));
    EXPECT_EQ(lines.recordCount(), 3);
}

TEST_F(DocGridTest, ListEditorWalkedThroughWithEnterKeepsAValueTheListDoesNotHold) {
    struct Case {
        const char* stored;
        const char* item; // the item the editor opens with
    };
    // A stored value that matches a list item only when case is ignored opens on that item. A
    // value the list lacks opens with no text.
    const Case cases[] = {
        {"s", "บริการ"}, // the list's value in another case
        {"X", ""},      // a code the list does not hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        lines.setRecNo(1);
        // The value is written and posted straight into the data set, bypassing the grid's
        // editors.
        lines.edit();
        lines.setValue(u("ProductType"), u(c.stored));
        lines.post();
        grid->setCurrentCell(1, u("ProductType"));
        grid->setFocus();
        press(Qt::Key_F2);
        auto* box = qobject_cast<QComboBox*>(grid->currentEditor());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->currentText(), u(c.item));
        // Three Enters leave the list cell and pass through the code and date cells without
        // changing the stored value.
        enterPath(3); // on through the code and the date
        grid->cancelEditor();
        // Passing through the list editor stores nothing. The exact stored text, here a lowercase
        // "s" or "X", is kept and not swapped for the list's "S".
        EXPECT_EQ(lines.cell(1, lines.fieldIndex(u("ProductType"))), QVariant(u(c.stored)));
        lines.cancel();
    }
}

TEST_F(DocGridTest, TextThatDoesNotConvertIsReportedAndStaysInTheEditor) {
    struct Case {
        const char* field;
        QString typed;
        QString message;
    };
    const Case cases[] = {
        {"ShipDate", u("31/02/2026"), u("'31/02/2026' is not a valid date")},
        {"Quantity", u("1e"), u("'1e' is not a valid floating point value")},
    };
    QStringList reported;
    // The callback stays installed for every case; reported is cleared at the start of each one.
    grid->onEditError = [&](const QString& m) { reported << m; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        reported.clear();
        grid->setCurrentCell(0, u(c.field));
        grid->setFocus();
        const QVariant before = lines.value(u(c.field));
        type(c.typed);
        press(Qt::Key_Return);
        // One message per failed conversion, worded as shown, including the typed text.
        EXPECT_EQ(reported, QStringList{c.message});
        // The editor stays open on the same field with the bad text, and the stored value is
        // unchanged.
        EXPECT_TRUE(grid->isEditing());
        EXPECT_EQ(grid->currentField(), u(c.field));
        EXPECT_TRUE(zelt::data::sameValue(lines.value(u(c.field)), before));
        // Escape then closes the editor, which discards the text.
        press(Qt::Key_Escape);
        EXPECT_FALSE(grid->isEditing());
    }
}

TEST_F(DocGridTest, InsertAndDeleteKeysFollowTheirSwitches) {
    struct Case {
        const char* name;
        bool insertAllowed;
        bool deleteAllowed;
        int key;
        Qt::KeyboardModifiers mods;
        int row;
        int records;
    };
    // Insert inserts before the current line. Down appends only on the last line and only with
    // inserting on. Only Ctrl+Delete deletes a line, and only with deleting on.
    const Case cases[] = {
        {"Insert inserts before the line", true, true, Qt::Key_Insert, Qt::NoModifier, 1, 4},
        {"Insert switched off", false, true, Qt::Key_Insert, Qt::NoModifier, 1, 3},
        {"Down on the last line appends", true, true, Qt::Key_Down, Qt::NoModifier, 2, 4},
        {"Down on the last line, inserting off", false, true, Qt::Key_Down, Qt::NoModifier, 2, 3},
        {"Down elsewhere just moves", true, true, Qt::Key_Down, Qt::NoModifier, 0, 3},
        {"Ctrl+Delete deletes", true, true, Qt::Key_Delete, Qt::ControlModifier, 1, 2},
        {"Ctrl+Delete switched off", true, false, Qt::Key_Delete, Qt::ControlModifier, 1, 3},
        {"Delete alone is no line delete", true, true, Qt::Key_Delete, Qt::NoModifier, 1, 3},
    };
    // Scripts the delete question. With no answer set, the question Ctrl+Delete raises lets the
    // line go, as the "Ctrl+Delete deletes" case expects two lines.
    ScriptedModal script;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again from the same three lines.
        lines.emptyTable();
        addLine(lines, 1, "A001", 2);
        addLine(lines, 2, "A002", 3);
        addLine(lines, 3, "A003", 4);
        grid->setInsertAllowed(c.insertAllowed);
        grid->setDeleteAllowed(c.deleteAllowed);
        grid->setCurrentCell(c.row, u("RecNo"));
        grid->setFocus();
        press(c.key, c.mods);
        EXPECT_EQ(lines.recordCount(), c.records);
        // Whatever the key did, the grid's row and the data set's record agree.
        EXPECT_EQ(grid->currentRow(), lines.recNo());
        grid->cancelEditor();
        lines.cancel();
    }
}

TEST_F(DocGridTest, DeleteAsksFirstAndNoKeepsTheLine) {
    ScriptedModal script;
    lines.setRecNo(1);
    grid->setFocus();

    // No keeps all three lines; the question shown is the grid's default text.
    script.answer(QMessageBox::No);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(script.lastText(), u("ลบรายการนี้ ?"));
    EXPECT_EQ(lines.recordCount(), 3);

    // A question set on the grid replaces the default one.
    grid->setDeleteQuestion(u("ลบรายการสินค้านี้ ?"));
    script.answer(QMessageBox::Yes);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(script.lastText(), u("ลบรายการสินค้านี้ ?"));
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(lines.value(u("ProductCode")).toString(), u("A003"));
    EXPECT_EQ(grid->currentRow(), lines.recNo());
}

TEST_F(DocGridTest, CurrentLineFollowsBothWays) {
    grid->setCurrentCell(2, u("Quantity"));
    EXPECT_EQ(lines.recNo(), 2);
    // Moving the data set moves the grid's row but keeps its column.
    lines.setRecNo(0);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentField(), u("Quantity")) << "the column stays";
    // Moving away from a changed line posts it.
    lines.edit();
    lines.setValue(u("Quantity"), 9.0);
    grid->setFocus();
    // Leaving an edited line with Down posts it, so the state is back to Browse.
    press(Qt::Key_Down);
    EXPECT_EQ(lines.recNo(), 1);
    EXPECT_EQ(lines.state(), DataSetState::Browse);
    // Lines filled by the program with controls disabled do not drag the grid along.
    lines.disableControls();
    lines.last();
    lines.first();
    lines.setRecNo(2);
    lines.enableControls();
    EXPECT_EQ(grid->currentRow(), 2);
}

TEST_F(DocGridTest, AMoveWhosePostIsRefusedLeavesGridAndDataSetOnTheLine) {
    enum class Refusal { CheckFails, ValueRefused };
    enum class Move { DownKey, EnterFromTheLastCell, ClickOnAnotherLine };
    struct Case {
        const char* name;
        Refusal refusal;
        Move move;
    };
    const Case cases[] = {
        {"a check fails, Down", Refusal::CheckFails, Move::DownKey},
        {"a value is refused, Enter", Refusal::ValueRefused, Move::EnterFromTheLastCell},
        {"a check fails, a click", Refusal::CheckFails, Move::ClickOnAnotherLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMetaObject::Connection refusing;
        if (c.refusal == Refusal::CheckFails)
            lines.beforePost = [](zelt::data::DataSet&) {
                throw zelt::data::DatabaseError(u("จำนวนต้องมากกว่า 0"));
            };
        else
            refusing = QObject::connect(&lines, &MemoryTable::aboutToPost, [](bool* ok) { *ok = false; });
        grid->setCurrentCell(1, u("Quantity"));
        grid->setFocus();
        // Row 1's Quantity is its last editable cell, so Enter there moves to the next line and
        // needs the post.
        type(u("0")); // opens the quantity's editor
        // The refusal is told once, at the grid, and nothing of it unwinds
        // through Qt's key and mouse handling (the suite fails such an escape).
        zelt::test::CaughtEventErrors told;
        if (c.move == Move::DownKey) {
            // Committing first puts the value into the record, so Down and the click each trigger
            // the post.
            ASSERT_TRUE(grid->commitEditor());
            press(Qt::Key_Down);
        } else if (c.move == Move::EnterFromTheLastCell) {
            press(Qt::Key_Return);
        } else {
            ASSERT_TRUE(grid->commitEditor());
            const QRect cell = grid->visualRect(grid->model()->index(2, grid->columnOf(u("ProductName"))));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
        // A thrown check is reported exactly once by the grid. A value refused through aboutToPost
        // is not reported again.
        if (c.refusal == Refusal::CheckFails)
            EXPECT_EQ(told.messages(), QStringList{u("จำนวนต้องมากกว่า 0")});
        else
            EXPECT_TRUE(told.messages().isEmpty()) << "a refused value was told by its control already";
        EXPECT_EQ(lines.recNo(), 1);
        EXPECT_EQ(lines.state(), DataSetState::Edit);
        EXPECT_EQ(grid->currentRow(), 1);
        EXPECT_EQ(grid->currentField(), u("Quantity"));
        // Hooks are removed so later cases, and cancel below, are not refused.
        lines.beforePost = nullptr;
        QObject::disconnect(refusing);
        grid->cancelEditor();
        lines.cancel();
    }
}

TEST_F(DocGridTest, TitlesSearchesColumnsAndEditorExitsAreSignalled) {
    QSignalSpy titles(grid, &DocGrid::titleClicked);
    QHeaderView* header = grid->horizontalHeader();
    // Five pixels into section 3, the ProductName title.
    const int x = header->sectionViewportPosition(3) + 5;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(0).toString(), u("ProductName"));

    QSignalSpy searches(grid, &DocGrid::searchRequested);
    grid->setCurrentCell(0, u("ProductCode"));
    grid->setFocus();
    // Of the three F5 presses only this one searches: Quantity is not a code column, and the code
    // column made read-only by lineLayout(true) does not search either.
    press(Qt::Key_F5);
    grid->setCurrentCell(0, u("Quantity"));
    press(Qt::Key_F5); // not a code column
    grid->setColumns(lineLayout(true));
    grid->setCurrentCell(0, u("ProductCode"));
    press(Qt::Key_F5); // a read-only code column
    ASSERT_EQ(searches.count(), 1);
    EXPECT_EQ(searches.at(0).at(0).toString(), u("ProductCode"));

    // The editable layout is restored. The spies start after the move to ShipDate, so that move is
    // not counted.
    grid->setColumns(lineLayout());
    grid->setCurrentCell(0, u("ShipDate"));
    QSignalSpy columns(grid, &DocGrid::columnEntered);
    QSignalSpy entered(grid, &DocGrid::editorEntered);
    QSignalSpy exited(grid, &DocGrid::editorExited);
    // Typing opens the ShipDate editor but does not count as entering a column.
    type(u("a"));
    ASSERT_TRUE(grid->isEditing());
    EXPECT_EQ(grid->currentEditor()->objectName(), u("GetShipDate")) << "editors are named as defined";
    press(Qt::Key_Escape);
    grid->setCurrentCell(0, u("ProductCode"));
    type(u("zz9"));
    press(Qt::Key_Return);
    EXPECT_EQ(entered.count(), 3) << "the date, the code, and the date again after Enter";
    // Escape closes the date editor without editorExited. Only the code editor, closed by Enter,
    // reports, passing its field and the old value A001.
    ASSERT_EQ(exited.count(), 1) << "an editor left with Escape writes nothing";
    EXPECT_EQ(exited.at(0).at(0).toString(), u("ProductCode"));
    EXPECT_EQ(exited.at(0).at(1).toString(), u("A001"));
    EXPECT_EQ(lines.value(u("ProductCode")).toString(), u("ZZ9"));
    QStringList fields;
    for (const auto& args : columns)
        fields << args.at(0).toString();
    // Columns are reported when the current cell moves: to ProductCode by setCurrentCell, then to
    // ShipDate by Enter.
    EXPECT_EQ(fields, (QStringList{u("ProductCode"), u("ShipDate")}));
}

TEST_F(DocGridTest, EscapeUndoesTheEditorThenTheLine) {
    grid->setCurrentCell(1, u("ShipDate"));
    grid->setFocus();
    // Enter commits the date and opens the next editable cell, Quantity, with the line still in
    // Edit.
    type(u("01/02/2026"));
    press(Qt::Key_Return);
    EXPECT_EQ(lines.state(), DataSetState::Edit);
    ASSERT_EQ(grid->currentField(), u("Quantity"));
    ASSERT_TRUE(grid->isEditing());
    type(u("8"));
    // The first Escape drops only the typed "8". The committed date stays in the record.
    press(Qt::Key_Escape);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_DOUBLE_EQ(lines.value(u("Quantity")).toDouble(), 3.0);
    EXPECT_EQ(lines.value(u("ShipDate")).toDate(), QDate(2026, 2, 1));
    // A second Escape with no editor open cancels the whole line, so the date is null again.
    press(Qt::Key_Escape);
    EXPECT_EQ(lines.state(), DataSetState::Browse);
    EXPECT_TRUE(lines.value(u("ShipDate")).isNull());

    // Up from a new line nobody typed in takes it away.
    lines.setRecNo(2);
    // Down on the last line appends a fourth line.
    press(Qt::Key_Down);
    ASSERT_EQ(lines.recordCount(), 4);
    grid->cancelEditor();
    press(Qt::Key_Up);
    EXPECT_EQ(lines.recordCount(), 3);
    EXPECT_EQ(lines.recNo(), 2);
    EXPECT_EQ(grid->currentRow(), 2);
}

TEST_F(DocGridTest, HiddenFieldsStayHiddenAcrossLayouts) {
    grid->setColumnVisible(u("Total"), false);
    EXPECT_TRUE(grid->isColumnHidden(grid->columnOf(u("Total"))));
    // The hidden Total column is still hidden in a two-column layout where it sits at index 0.
    grid->setColumns(
        {{u("Total"), 10, true, {}, u("รวม")}, {u("Quantity"), 8, false, u("QQnty"), u("จำนวน")}});
    EXPECT_TRUE(grid->isColumnHidden(0));
    grid->setColumns(lineLayout());
    EXPECT_TRUE(grid->isColumnHidden(grid->columnOf(u("Total"))));
    // setColumnVisible also ignores case in field names.
    grid->setColumnVisible(u("total"), true);
    EXPECT_FALSE(grid->isColumnHidden(grid->columnOf(u("Total"))));
}

TEST_F(DocGridTest, AnUntouchedNewLineIsCancelledWhenTheFocusLeavesTheGrid) {
    // A second focusable widget in the same window, for focus to leave the grid to.
    auto* other = new QLineEdit(&window);
    window.layout()->addWidget(other);
    other->show();
    QSignalSpy left(grid, &DocGrid::gridExited);
    QSignalSpy came(grid, &DocGrid::gridEntered);
    // The grid already has focus from SetUp, so this does not count as entering it. gridEntered
    // counts only the return at the end.
    grid->setFocus();
    lines.setRecNo(2);
    press(Qt::Key_Down);
    ASSERT_EQ(lines.recordCount(), 4);
    // Focus leaving the grid removes the appended line nobody typed in, and gridExited fires once.
    other->setFocus();
    EXPECT_EQ(lines.recordCount(), 3);
    EXPECT_EQ(left.count(), 1);
    grid->setFocus();
    EXPECT_EQ(came.count(), 1);
}

} // namespace
