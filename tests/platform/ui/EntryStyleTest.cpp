#include "platform/ui/EntryStyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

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

    explicit EntryWindow(QStyle* style) {
        window.resize(820, 220);
        auto* layout = new QVBoxLayout(&window);
        focused = new QLineEdit(QString::fromUtf8("ใบสั่งซื้อ PO-0001"), &window);
        disabled = new QLineEdit(QStringLiteral("30"), &window);
        disabled->setEnabled(false);
        readOnly = new QLineEdit(QStringLiteral("FP69-0000002"), &window);
        readOnly->setReadOnly(true);
        auto* box = new QGroupBox(QString::fromUtf8("รวมเงิน"), &window);
        boxed = new QLineEdit(QStringLiteral("15,008.20"), box);
        (new QVBoxLayout(box))->addWidget(boxed);
        for (QWidget* w : {static_cast<QWidget*>(focused), static_cast<QWidget*>(disabled),
                           static_cast<QWidget*>(readOnly), static_cast<QWidget*>(box)})
            layout->addWidget(w);
        if (style)
            for (QLineEdit* e : {focused, disabled, readOnly, boxed})
                e->setStyle(style);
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

// The frames are drawn once and copied after, to the same pixels as the
// application's style draws them, and follow a change of focus or colour
// rather than showing the frame kept from before.
TEST(EntryStyle, EntriesLookExactlyAsThePlainStyleDrawsThemBeforeAndAfterAChange) {
    EntryWindow plain(nullptr);
    auto style = std::make_unique<EntryStyle>(QApplication::style()->name());
    EntryWindow cached(style.get());

    EXPECT_EQ(cached.shot(), plain.shot());
    EXPECT_EQ(cached.shot(), plain.shot()); // drawn from the copies kept

    for (EntryWindow* w : {&plain, &cached}) {
        w->readOnly->setFocus();
        QPalette red = w->boxed->palette();
        red.setColor(QPalette::Base, QColor(255, 220, 220));
        w->boxed->setPalette(red);
        w->disabled->setEnabled(true);
    }
    EXPECT_EQ(cached.shot(), plain.shot());
}

} // namespace
