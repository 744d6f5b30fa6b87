#include "GridTestSupport.h"

#include "platform/ui/CellPaint.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

using zelt::ui::paintTextCell;

namespace {

struct CellCase {
    const char* text;
    Qt::Alignment align;
    int width;
    bool selected;
    QColor background = QColor(); // the cell's own, when valid
};

QStyleOptionViewItem cellOption(const QWidget& view, const CellCase& c) {
    QStyleOptionViewItem opt;
    opt.initFrom(&view);
    opt.widget = &view;
    opt.rect = QRect(0, 0, c.width, 24);
    opt.text = QString::fromUtf8(c.text);
    opt.features = QStyleOptionViewItem::HasDisplay;
    opt.displayAlignment = c.align;
    opt.textElideMode = Qt::ElideRight;
    opt.showDecorationSelected = true; // as a table view selects
    opt.state = QStyle::State_Enabled | QStyle::State_Active;
    if (c.selected)
        opt.state |= QStyle::State_Selected;
    if (c.background.isValid())
        opt.backgroundBrush = c.background;
    return opt;
}

QImage drawn(const QStyleOptionViewItem& opt, bool fast) {
    QImage image(opt.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (fast)
        EXPECT_TRUE(paintTextCell(&painter, opt));
    else
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, &painter, opt.widget);
    return image;
}

// A cell of one line of text looks as the style draws it: placed, aligned,
// coloured and cut with "…" alike.
TEST(CellPaint, TextCellsLookAsTheStyleDrawsThem) {
    QTableView view;
    view.resize(400, 200);
    const CellCase cases[] = {
        {"A001", Qt::AlignLeft | Qt::AlignVCenter, 120, false},
        {"1,234,567.89", Qt::AlignRight | Qt::AlignVCenter, 120, false},
        {"1,234,567.89", Qt::AlignRight | Qt::AlignVCenter, 120, true},
        {"ตลับลูกปืนเม็ดกลม น้ำมันเกียร์", Qt::AlignLeft | Qt::AlignVCenter, 300, false},
        {"ตลับลูกปืนเม็ดกลม น้ำมันเกียร์", Qt::AlignLeft | Qt::AlignVCenter, 90, false},
        {"Deep groove ball bearing 6204ZZ", Qt::AlignLeft | Qt::AlignVCenter, 100, true},
        {"1,234,567.89", Qt::AlignRight | Qt::AlignVCenter, 50, false},
        {"กลาง", Qt::AlignHCenter | Qt::AlignVCenter, 120, false},
        {"", Qt::AlignLeft | Qt::AlignVCenter, 60, true},
        {"1,234,567.89", Qt::AlignRight | Qt::AlignVCenter, 120, false, QColor(255, 230, 230)},
        {"", Qt::AlignLeft | Qt::AlignVCenter, 60, false, QColor(255, 230, 230)},
    };
    std::vector<CellCase> all(std::begin(cases), std::end(cases));
    // Cut with "…" at every width from nothing to the whole text: the cut
    // falls where the style's falls, between graphemes, in Thai and Latin.
    static const char* const cutTexts[] = {"ตลับลูกปืนเม็ดกลม รุ่น BM-6-00001 ขนาด 5 มม.",
                                           "น้ำมันเกียร์สังเคราะห์ ซีลกันน้ำมัน", "Deep groove ball bearing 6204ZZ",
                                           "1,234,567.89", "AB",
                                           // a sign the cut leaves to the font measure
                                           "Preis 1.234,56 € netto"};
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    for (const char* text : cutTexts)
        for (int width = 4; width < 330; width += 3)
            all.push_back({text, aligns[width / 3 % 3] | Qt::AlignVCenter, width, width % 2 == 0});
    for (const CellCase& c : all) {
        const QStyleOptionViewItem opt = cellOption(view, c);

        const QImage fast = drawn(opt, true);
        const QImage styled = drawn(opt, false);
        int differ = 0;
        for (int y = 0; y < fast.height(); ++y)
            for (int x = 0; x < fast.width(); ++x)
                differ += fast.pixel(x, y) != styled.pixel(x, y);
        EXPECT_EQ(differ, 0) << c.text << " in " << c.width << " px";
    }
}

// Cells with more than one line of text, a check box, word wrap, the focus
// frame or a selection behind the text only are left to the style.
TEST(CellPaint, OtherCellsAreLeftToTheStyle) {
    QTableView view;
    QStyleOptionViewItem opt = cellOption(view, {"a\nb", Qt::AlignLeft, 80, false});
    QImage image(80, 24, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    EXPECT_FALSE(paintTextCell(&painter, opt));
    opt.text = QStringLiteral("a");
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    EXPECT_FALSE(paintTextCell(&painter, opt));
    opt.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::WrapText;
    EXPECT_FALSE(paintTextCell(&painter, opt));
    opt.features = QStyleOptionViewItem::HasDisplay;
    opt.state |= QStyle::State_Selected;
    opt.showDecorationSelected = false;
    EXPECT_FALSE(paintTextCell(&painter, opt));
    opt.showDecorationSelected = true;
    EXPECT_TRUE(paintTextCell(&painter, opt));
    opt.state |= QStyle::State_HasFocus;
    EXPECT_FALSE(paintTextCell(&painter, opt));
}

// The document grid as the user sees it, lines with Thai names, numbers,
// a list column, a cut text and the current line selected, is drawn as the
// style's own delegate draws it.
TEST(CellPaint, TheDocumentGridLooksAsWithTheStylesDelegate) {
    using namespace gridtest;
    zelt::data::MemoryTable lines;
    addLineFields(lines);
    addLine(lines, 1, "A001", 2);
    addLine(lines, 2, "BRG-6204ZZ-LONG-CODE-X", 1234.5);
    lines.edit();
    lines.setValue(u("ProductName"), u("ตลับลูกปืนเม็ดกลม น้ำมันเกียร์ สำหรับงานหนักพิเศษ ยาวเกินช่อง"));
    lines.setValue(u("Total"), 1234567.891);
    lines.post();
    addLine(lines, 3, "A003", 4);
    lines.setRecNo(1);
    QWidget window;
    auto* box = new QVBoxLayout(&window);
    auto* grid = new zelt::ui::DocGrid(&window);
    box->addWidget(grid);
    grid->setDataSet(&lines);
    defineLineEditors(*grid);
    grid->setColumns(lineLayout());
    window.resize(900, 200);
    showActive(window);
    grid->setFocus();
    grid->setCurrentCell(1, u("ProductCode"));
    QApplication::processEvents();

    const QImage own = grid->viewport()->grab().toImage();
    QStyledItemDelegate plain;
    QAbstractItemDelegate* kept = grid->itemDelegate();
    grid->setItemDelegate(&plain);
    const QImage styled = grid->viewport()->grab().toImage();
    grid->setItemDelegate(kept);
    ASSERT_EQ(own.size(), styled.size());
    int differ = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            differ += own.pixel(x, y) != styled.pixel(x, y);
    EXPECT_EQ(differ, 0);
}

} // namespace
