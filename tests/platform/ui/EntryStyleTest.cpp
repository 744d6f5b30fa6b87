#include "platform/ui/EntryStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <memory>

using zelt::ui::EntryStyle;

namespace {

// Entries in the states a form shows them in, on a plain window and inside a
// group box; every entry drawn by the style given (none: the application's).
struct EntryWindow {
    QWidget window;
    QLineEdit* focused;
    QLineEdit* disabled;
    QLineEdit* readOnly;
    QLineEdit* boxed;
    QTableWidget* table;
    QCheckBox* check;

    explicit EntryWindow(QStyle* style) {
        window.resize(820, 400);
        auto* layout = new QVBoxLayout(&window);
        focused = new QLineEdit(QString::fromUtf8("ใบสั่งซื้อ PO-0001"), &window);
        disabled = new QLineEdit(QStringLiteral("30"), &window);
        disabled->setEnabled(false);
        readOnly = new QLineEdit(QStringLiteral("FP69-0000002"), &window);
        readOnly->setReadOnly(true);
        auto* box = new QGroupBox(QString::fromUtf8("รวมเงิน"), &window);
        boxed = new QLineEdit(QStringLiteral("15,008.20"), box);
        (new QVBoxLayout(box))->addWidget(boxed);
        check = new QCheckBox(QString::fromUtf8("ภาษีขอคืนได้"), &window);
        check->setChecked(true);
        table = new QTableWidget(3, 2, &window);
        table->setHorizontalHeaderLabels({QString::fromUtf8("รหัสสินค้า"), QString::fromUtf8("ชื่อสินค้า")});
        for (QWidget* w : {static_cast<QWidget*>(focused), static_cast<QWidget*>(disabled),
                           static_cast<QWidget*>(readOnly), static_cast<QWidget*>(box),
                           static_cast<QWidget*>(check), static_cast<QWidget*>(table)})
            layout->addWidget(w);
        if (style)
            for (QWidget* w :
                 std::initializer_list<QWidget*>{focused, disabled, readOnly, boxed, box, check,
                                                 table->horizontalHeader(), table->verticalHeader()})
                w->setStyle(style);
        window.show();
        focused->setFocus();
    }

    // The window as it shows active.
    QImage shot() {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();
        return window.grab().toImage();
    }
};

// The largest difference of a colour channel between two pictures of the
// same size; 255 for pictures of different sizes.
int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// The frames, check marks and title sections are drawn once and copied after, to the
// pixels the application's style draws (a half-transparent frame laid on its
// copy first may round one step of 255 otherwise), and follow a change of
// focus, colour, title or highlight rather than showing the copy kept from
// before.
TEST(EntryStyle, KeptDrawingsLookAsThePlainStyleDrawsThemBeforeAndAfterAChange) {
    EntryWindow plain(nullptr);
    auto style = std::make_unique<EntryStyle>(QApplication::style()->name());
    EntryWindow cached(style.get());

    EXPECT_LE(largestDifference(cached.shot(), plain.shot()), 1);
    EXPECT_LE(largestDifference(cached.shot(), plain.shot()), 1); // drawn from the copies kept

    for (EntryWindow* w : {&plain, &cached}) {
        w->readOnly->setFocus();
        QPalette red = w->boxed->palette();
        red.setColor(QPalette::Base, QColor(255, 220, 220));
        w->boxed->setPalette(red);
        w->disabled->setEnabled(true);
        w->table->setHorizontalHeaderLabels({QStringLiteral("Code"), QString::fromUtf8("ชื่อสินค้า")});
        w->table->setCurrentCell(1, 1); // its titles are highlighted: bold
        w->check->setChecked(false);
    }
    EXPECT_LE(largestDifference(cached.shot(), plain.shot()), 1);
}

} // namespace
