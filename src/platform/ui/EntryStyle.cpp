#include "platform/ui/EntryStyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionFrame>

#include <cmath>

namespace zelt::ui {

namespace {

// What, besides the option, the frame of that widget is drawn from; empty
// for a frame that is drawn anew each time.
QString frameOwner(QStyle::PrimitiveElement element, const QWidget* widget) {
    if (element == QStyle::PE_PanelLineEdit && qobject_cast<const QLineEdit*>(widget))
        return QStringLiteral("entry");
    // A group box's frame leaves room for a title or a check box, as high as
    // the font.
    if (element == QStyle::PE_FrameGroupBox)
        if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            return QStringLiteral("box-%1-%2-%3")
                .arg(int(box->isCheckable()))
                .arg(int(box->title().isEmpty()))
                .arg(box->fontMetrics().height());
    return {};
}

} // namespace

EntryStyle::EntryStyle(const QString& baseKey)
    : QProxyStyle(baseKey) {}

void EntryStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const QString owner = frame ? frameOwner(element, widget) : QString();
    // Only where a copy lands on the same pixels: a plain move of the
    // painter, whole device pixels per pixel, and a plain base colour (a
    // pattern would be placed from the copy's corner).
    const qreal ratio = painter->device()->devicePixelRatio();
    if (owner.isEmpty() || option->rect.isEmpty() || painter->transform().type() > QTransform::TxTranslate ||
        ratio != std::floor(ratio) || option->palette.brush(QPalette::Base).style() != Qt::SolidPattern) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Everything the frame is drawn from: size, states, colours (the
    // palette's contents and the group its colours are taken from), frame
    // widths and direction.
    const QString key = QStringLiteral("zelt-%1-%2x%3-%4-%5-%6-%7-%8-%9")
                            .arg(owner)
                            .arg(option->rect.width())
                            .arg(option->rect.height())
                            .arg(uint(option->state))
                            .arg(option->palette.cacheKey())
                            .arg(int(option->palette.currentColorGroup()))
                            .arg(frame->lineWidth)
                            .arg(frame->midLineWidth)
                            .arg(int(option->direction)) +
                        QStringLiteral("-%1").arg(ratio);
    QPixmap kept;
    if (!QPixmapCache::find(key, &kept)) {
        kept = QPixmap(option->rect.size() * ratio);
        kept.setDevicePixelRatio(ratio);
        kept.fill(Qt::transparent);
        QStyleOptionFrame at = *frame;
        at.rect.moveTo(0, 0);
        QPainter p(&kept);
        QProxyStyle::drawPrimitive(element, &at, &p, widget);
        p.end();
        QPixmapCache::insert(key, kept);
    }
    painter->drawPixmap(option->rect.topLeft(), kept);
}

void useEntryStyle() {
    if (dynamic_cast<EntryStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new EntryStyle(QApplication::style()->name()));
}

} // namespace zelt::ui
