/*
 * Paints the pictures named by ActionImage as strokes on a 24-unit grid, makes icons of them at
 * one and two times the asked size, builds QActions from an ActionDef, and lays them out as
 * buttons on a ToolBar. The toolbar keeps its buttons ahead of a closing stretch, gives them one
 * picture size, and reports left presses on the frame itself through clicked.
 */
#include "platform/ui/Actions.h"

#include "platform/ui/EventGuard.h"
#include <QAction>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace zelt::ui {

namespace {

// A sheet of paper with a folded corner, at x, y in the 24-unit grid.
void drawPage(QPainter& p, qreal x, qreal y, qreal w, qreal h) {
    // The top edge stops 5 units short of the right side and a diagonal meets that side 5 units
    // down, leaving the corner cut off for the fold.
    QPainterPath page;
    page.moveTo(x, y);
    page.lineTo(x + w - 5, y);
    page.lineTo(x + w, y + 5);
    page.lineTo(x + w, y + h);
    page.lineTo(x, y + h);
    page.closeSubpath();
    p.setPen(QPen(QColor(70, 80, 100), 1.2));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(QPointF(x + w - 5, y), QPointF(x + w - 5, y + 5));
    p.drawLine(QPointF(x + w - 5, y + 5), QPointF(x + w, y + 5));
}

void drawImage(QPainter& p, ActionImage image) {
    const QColor ink(70, 80, 100);
    const QColor red(200, 40, 40);
    const QColor green(30, 140, 60);
    const QColor blue(40, 90, 170);
    switch (image) {
    case ActionImage::None:
        break;
    case ActionImage::New:
        drawPage(p, 5, 2, 14, 20);
        p.setPen(QPen(green, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 13), QPointF(15, 21));
        p.drawLine(QPointF(11, 17), QPointF(19, 17));
        break;
    case ActionImage::Delete:
        drawPage(p, 5, 2, 14, 20);
        p.setPen(QPen(red, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 9), QPointF(16, 18));
        p.drawLine(QPointF(16, 9), QPointF(8, 18));
        break;
    case ActionImage::Save:
        p.setPen(QPen(ink, 1.2));
        p.setBrush(blue);
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 3, 12, 7));
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(7, 14, 10, 7));
        break;
    case ActionImage::ChgCode:
        p.setPen(QPen(blue, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(4, 8), QPointF(19, 8));
        p.drawPolyline(QPolygonF{QPointF(15, 4), QPointF(19, 8), QPointF(15, 12)});
        p.drawLine(QPointF(20, 16), QPointF(5, 16));
        p.drawPolyline(QPolygonF{QPointF(9, 12), QPointF(5, 16), QPointF(9, 20)});
        break;
    case ActionImage::History:
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(255, 250, 220));
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 12), QPointF(12, 6));
        p.drawLine(QPointF(12, 12), QPointF(16, 14));
        break;
    case ActionImage::Copy:
        drawPage(p, 3, 2, 12, 15);
        // The second page comes after the first, so its white fill hides the part of the first it
        // overlaps.
        drawPage(p, 9, 7, 12, 15);
        break;
    case ActionImage::Print:
        p.setPen(QPen(ink, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 2, 10, 8));
        p.setBrush(QColor(150, 155, 170));
        p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 15, 12, 7));
        p.setPen(QPen(ink, 1));
        p.drawLine(QPointF(8, 18), QPointF(16, 18));
        p.drawLine(QPointF(8, 20), QPointF(14, 20));
        break;
    case ActionImage::Exit:
        p.setPen(QPen(ink, 1.2));
        p.setBrush(QColor(170, 120, 70));
        p.drawRect(QRectF(3, 2, 11, 20));
        p.setPen(QPen(red, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(10, 12), QPointF(21, 12));
        p.drawPolyline(QPolygonF{QPointF(17, 8), QPointF(21, 12), QPointF(17, 16)});
        break;
    case ActionImage::Approve:
        p.setPen(QPen(green, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{QPointF(4, 13), QPointF(10, 19), QPointF(20, 5)});
        break;
    case ActionImage::Clear:
        p.setPen(QPen(red, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(3, 3, 18, 18));
        // The bar's ends lie 5.5 units from the centre (12, 12) on each axis, √(2·5.5²) ≈ 7.8
        // away, about the inner edge of the 2.5-wide ring (9 − 1.25 = 7.75).
        p.drawLine(QPointF(6.5, 17.5), QPointF(17.5, 6.5));
        break;
    case ActionImage::Search:
        p.setPen(QPen(ink, 2.2));
        p.setBrush(QColor(220, 235, 255));
        p.drawEllipse(QRectF(3, 3, 12, 12));
        p.setPen(QPen(ink, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 14), QPointF(20, 20));
        break;
    case ActionImage::Load:
        drawPage(p, 3, 2, 14, 20);
        p.setPen(QPen(blue, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(19, 5), QPointF(19, 17));
        p.drawPolyline(QPolygonF{QPointF(15, 13), QPointF(19, 17), QPointF(23, 13)});
        break;
    }
}

} // namespace

// None gets an empty icon. At size 16 and scale 2 the pixmap is 32 pixels, and the painter's scale
// of 32 / 24 ≈ 1.33 maps the grid onto it.
QIcon actionImage(ActionImage image, int size) {
    if (image == ActionImage::None)
        return {};
    QIcon icon;
    for (const qreal scale : {1.0, 2.0}) {
        QPixmap pixmap(int(size * scale), int(size * scale));
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size * scale / 24.0, size * scale / 24.0);
        drawImage(p, image);
        p.end();
        // Set only once painting has ended: a painter opened on a pixmap of ratio 2 would scale by
        // it on top of the grid scale. QIcon then takes the 32-pixel pixmap as 16 logical pixels.
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The tool tip falls back to the caption without a hint, leaving the status tip empty; the
// shortcut works anywhere in the action's window.
QAction* makeAction(const ActionDef& def, QObject* parent) {
    auto* action = new QAction(def.caption, parent);
    action->setObjectName(def.name);
    action->setToolTip(def.hint.isEmpty() ? def.caption : def.hint);
    action->setStatusTip(def.hint);
    action->setShortcut(def.shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    if (def.image != ActionImage::None)
        action->setIcon(actionImage(def.image));
    return action;
}

// ---------------------------------------------------------------- ToolBar

ToolBar::ToolBar(QWidget* parent)
    : QFrame(parent) {
    // Only a stretch at first: addButton inserts each button before it, so buttons run from the
    // left in the order added.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(0);
    layout->addStretch(1);
}

// The button follows the action's text, icon and enabled state through setDefaultAction and never
// takes keyboard focus; its minimum width is twice the picture size.
QToolButton* ToolBar::addButton(QAction* action, const QString& buttonName) {
    auto* button = new QToolButton(this);
    button->setObjectName(buttonName);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(imageSize_, imageSize_));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(imageSize_ * 2);
    auto* box = static_cast<QHBoxLayout*>(layout());
    box->insertWidget(box->count() - 1, button); // before the closing stretch
    return button;
}

// Only direct children are searched, where addButton puts the buttons; null when none has that
// name.
QToolButton* ToolBar::button(const QString& buttonName) const {
    return findChild<QToolButton*>(buttonName, Qt::FindDirectChildrenOnly);
}

// Resizes the buttons added so far; imageSize_ carries the size to later ones.
void ToolBar::setImageSize(int size) {
    imageSize_ = size;
    for (QToolButton* b : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        b->setIconSize(QSize(size, size));
        b->setMinimumWidth(size * 2);
    }
}

void ToolBar::mousePressEvent(QMouseEvent* event) {
    // Presses on a button go to the button; this sees those on the frame, and the base handler
    // still runs after clicked.
    guardEvent([&] {
        if (event->button() == Qt::LeftButton)
            emit clicked();
        QFrame::mousePressEvent(event);
    });
}

} // namespace zelt::ui
