#include "GridTestSupport.h"

#include "platform/ui/EntryStyle.h"
#include "platform/ui/GridLines.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace gridtest;
using namespace zelt::ui;
using zelt::data::MemoryTable;

namespace {

// The document grid fills its lines itself under the program's look, where
// the table would stroke them pixel by pixel: the same pixels as the table's
// own lines, over the whole grid and over a part repainted alone, with the
// rows ending above the bottom or running past it, scrolled or not.
TEST(GridLines, FilledWhereAndAsTheTableStrokesThem) {
    const auto program = std::make_unique<EntryStyle>(QApplication::style()->name());
    for (const int count : {3, 40}) {
        MemoryTable lines;
        addLineFields(lines);
        for (int no = 1; no <= count; ++no)
            addLine(lines, no, QStringLiteral("A%1").arg(no, 3, 10, QLatin1Char('0')).toUtf8().constData(),
                    no);
        lines.first();
        QWidget window;
        auto* grid = new DocGrid(&window);
        (new QVBoxLayout(&window))->addWidget(grid);
        grid->setDataSet(&lines);
        defineLineEditors(*grid);
        grid->setColumns(lineLayout());
        window.resize(420, 260); // narrower than the columns: scrolled sideways below
        showActive(window);

        for (const bool scrolled : {false, true}) {
            if (scrolled) {
                grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum() / 2 + 3);
                grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
            }
            QWidget* viewport = grid->viewport();
            // A part that cuts through cells, lines and the area past the rows.
            const QRegion part = QRegion(QRect(37, 11, 150, 90)) + QRect(200, 50, 300, 400);
            const auto shots = [&](QStyle* style) {
                grid->setStyle(style);
                QApplication::processEvents();
                QImage whole(viewport->size(), QImage::Format_ARGB32_Premultiplied);
                whole.fill(Qt::magenta);
                viewport->render(&whole);
                QImage cut(viewport->size(), QImage::Format_ARGB32_Premultiplied);
                cut.fill(Qt::magenta);
                viewport->render(&cut, QPoint(), part);
                return std::pair{whole, cut};
            };
            const auto [strokedWhole, strokedPart] = shots(QApplication::style());
            const auto [filledWhole, filledPart] = shots(program.get());
            EXPECT_EQ(grid->property(kFillsGridLines).toBool(), true);
            EXPECT_TRUE(strokedWhole == filledWhole) << count << " lines, scrolled " << scrolled;
            EXPECT_TRUE(strokedPart == filledPart) << count << " lines, scrolled " << scrolled;
        }
        grid->setStyle(nullptr);
    }
}

} // namespace
