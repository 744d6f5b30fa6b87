/*
 * Checks the result grid, a table view over a data set model of an in-memory table: the grid's
 * current row and the table's record follow each other, and clicks and keys are turned into
 * chosen, title and right-click signals. The fixture fills four rows, shows Description before
 * Code, and has the model colour row 2 red on white. Later tests refill the table or replace the
 * model's columns and check that widths, title height and repaints react only to what changed.
 */
#include "platform/ui/ResultGrid.h"

#include "platform/data/DataSetModel.h"
#include "platform/data/MemoryTable.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace zelt;
using data::ValueKind;

namespace {

// A grid over four codes; the third row is painted red by the model.
class ResultGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.addField(QStringLiteral("Code"), ValueKind::Text, 10);
        table.addField(QStringLiteral("Description"), ValueKind::Text, 60);
        table.open();
        fill({"A1", "B2", "C3", "D4"});
        // Each pair is a field name and its title; the order makes column 0 Description and column
        // 1 Code.
        model.setColumns({{QStringLiteral("Description"), QStringLiteral("Description")},
                          {QStringLiteral("Code"), QStringLiteral("Code")}});
        // Only row 2 gets colours, and only for background and text roles; every other case
        // returns an empty value, leaving the default look.
        model.rowStyle = [](int row, int role) -> QVariant {
            if (row != 2)
                return {};
            if (role == Qt::BackgroundRole)
                return QColor(Qt::red);
            if (role == Qt::ForegroundRole)
                return QColor(Qt::white);
            return {};
        };
        grid.setDataSetModel(&model);
        // Widths by column position: 200 for Description, 80 for Code.
        grid.setColumnWidths({200, 80});
        grid.resize(320, 200);
        grid.show();
        // Failing here stops the test, since clicks and pixel reads need a shown window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // Replaces all rows, each with a description made from a fixed prefix and its code, and ends
    // on the first record, which the refill test relies on.
    void fill(std::initializer_list<const char*> codes) {
        table.emptyTable();
        for (const char* c : codes) {
            table.append();
            table.setValue(QStringLiteral("Code"), QString::fromUtf8(c));
            table.setValue(QStringLiteral("Description"),
                           QString::fromUtf8("รายการ ") + QString::fromUtf8(c));
            table.post();
        }
        table.first();
    }

    QPoint cellCentre(int row, int column) { return grid.visualRect(model.index(row, column)).center(); }

    data::MemoryTable table;
    data::DataSetModel model{&table};
    ui::ResultGrid grid;
};

// Moving the record to 3 selects row 3; two Up presses, one sent to the viewport and one to the
// grid, bring both back to 1; a click on row 2's Code cell moves the record there.
TEST_F(ResultGridTest, GridAndDataSetFollowEachOther) {
    EXPECT_EQ(grid.currentRow(), 0);
    table.setRecNo(3);
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(3, {}));

    QTest::keyClick(grid.viewport(), Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(table.recNo(), 1);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_EQ(table.value(QStringLiteral("Code")).toString(), QStringLiteral("C3"));
}

// Refilling from record 3 with two rows leaves row 0 current, and the widths set in SetUp are
// kept.
TEST_F(ResultGridTest, NewRowsAreShownWithTheFirstCurrent) {
    table.setRecNo(3);
    fill({"X1", "Y2"});
    EXPECT_EQ(grid.verticalHeader()->count(), 2);
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(grid.columnWidth(0), 200); // widths survive the reset
    EXPECT_EQ(grid.columnWidth(1), 80);
}

// Return and keypad Enter both choose the current row 1, and a double click chooses the row it
// lands on, 3.
TEST_F(ResultGridTest, EnterAndDoubleClickChooseTheRow) {
    QSignalSpy chosen(&grid, &ui::ResultGrid::chosen);
    table.setRecNo(1);
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClick(&grid, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(3, 0));
    ASSERT_EQ(chosen.count(), 3);
    EXPECT_EQ(chosen[0][0].toInt(), 1);
    EXPECT_EQ(chosen[1][0].toInt(), 1);
    EXPECT_EQ(chosen[2][0].toInt(), 3);
}

// Clicks 10 pixels into the Code title, so the signal carries column 1.
TEST_F(ResultGridTest, TitleClicksAreSignalled) {
    QSignalSpy titles(&grid, &ui::ResultGrid::titleClicked);
    QHeaderView* header = grid.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles[0][0].toInt(), 1);
}

// The right-click signal carries the row and the held modifiers, and the record moves to that row.
TEST_F(ResultGridTest, RightClickMovesToTheRowAndTellsTheKeys) {
    QSignalSpy right(&grid, &ui::ResultGrid::rightClicked);
    const Qt::KeyboardModifiers keys = Qt::ShiftModifier | Qt::ControlModifier;
    QTest::mouseClick(grid.viewport(), Qt::RightButton, keys, cellCentre(2, 0));
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right[0][0].toInt(), 2);
    EXPECT_EQ(right[0][1].value<Qt::KeyboardModifiers>(), keys);
    EXPECT_EQ(table.recNo(), 2);
    // A click with Ctrl on the selected row keeps it selected.
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(2, {}));
}

// Reads a pixel 3 pixels inside the right edge of a row's first cell, where the cell colour shows
// rather than text.
TEST_F(ResultGridTest, ARowWithItsOwnColourKeepsItWhenSelected) {
    const auto pixelAt = [this](int row) {
        const QImage image = grid.viewport()->grab().toImage();
        const QRect cell = grid.visualRect(model.index(row, 0));
        return image.pixelColor(cell.right() - 3, cell.center().y());
    };
    // The style may shade the current row a little; red stays red.
    const auto reddish = [](const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    table.setRecNo(2);
    EXPECT_TRUE(reddish(pixelAt(2))) << pixelAt(2).name().toStdString();
    table.setRecNo(0);
    EXPECT_TRUE(reddish(pixelAt(2))) << pixelAt(2).name().toStdString();
    EXPECT_FALSE(reddish(pixelAt(0))) << pixelAt(0).name().toStdString();
}

// The titles' height is kept while the rows are read anew, and measured
// again when a title, the shown titles or the font change: a two-line title
// makes the header taller, and it shrinks back when the title does.
TEST_F(ResultGridTest, TitleHeightFollowsTheTitlesAndTheFont) {
    // Header height with single-line titles, the reference for every later check.
    QHeaderView* header = grid.horizontalHeader();
    const int oneLine = header->sizeHint().height();
    fill({"E5", "F6"});
    EXPECT_EQ(header->sizeHint().height(), oneLine);

    model.setColumns({{QStringLiteral("Description"), QStringLiteral("Description\nof the product")},
                      {QStringLiteral("Code"), QStringLiteral("Code")}});
    const int twoLines = header->sizeHint().height();
    EXPECT_GT(twoLines, oneLine);
    // Hiding the only two-line title brings the height back to one line, and showing it again
    // restores the taller height.
    grid.setColumnHidden(0, true);
    EXPECT_EQ(header->sizeHint().height(), oneLine);
    grid.setColumnHidden(0, false);
    EXPECT_EQ(header->sizeHint().height(), twoLines);

    model.setColumns({{QStringLiteral("Description"), QStringLiteral("Description")},
                      {QStringLiteral("Code"), QStringLiteral("Code")}});
    EXPECT_EQ(header->sizeHint().height(), oneLine);
    QFont large = header->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    header->setFont(large);
    EXPECT_GT(header->sizeHint().height(), oneLine);
}

// Rows read anew do not draw the titles again unless the titles changed; the
// rows themselves are drawn again.
TEST_F(ResultGridTest, TitlesAreDrawnAgainOnlyWhenTheyChange) {
    // Counts paint events of the watched widget and returns false, so painting still happens.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    };
    PaintCounter titles, rows;
    grid.horizontalHeader()->viewport()->installEventFilter(&titles);
    grid.viewport()->installEventFilter(&rows);
    // Flushes pending paints, then zeroes both counters so only the change's own repaints are
    // counted.
    const auto settle = [&] {
        QApplication::processEvents();
        titles.paints = rows.paints = 0;
    };
    // Reports whether the titles and the rows were repainted after the given change.
    const auto shown = [&](auto&& change) {
        settle();
        change();
        QApplication::processEvents();
        return std::pair{titles.paints > 0, rows.paints > 0};
    };

    EXPECT_EQ(shown([&] { fill({"E5", "F6", "G7"}); }), std::pair(false, true));
    EXPECT_EQ(shown([&] {
                  model.setColumns({{QStringLiteral("Description"), QStringLiteral("Name")},
                                    {QStringLiteral("Code"), QStringLiteral("Code")}});
              }),
              std::pair(true, true));
    // Only the titles are checked here; new widths must repaint them.
    EXPECT_EQ(shown([&] { grid.setColumnWidths({120, 80}); }).first, true);
    EXPECT_EQ(shown([&] { fill({"H8"}); }), std::pair(false, true));
}

} // namespace
