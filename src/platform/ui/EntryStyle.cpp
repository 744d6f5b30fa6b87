#include "platform/ui/EntryStyle.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionFrame>

namespace zelt::ui {

EntryStyle::EntryStyle(const QString& baseKey)
    : QProxyStyle(baseKey) {}

void EntryStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // Only an entry's panel, drawn where a copy lands on the same pixels: a
    // plain move of the painter and a plain base colour (a pattern would be
    // placed from the copy's corner).
    if (element != PE_PanelLineEdit || !frame || !qobject_cast<const QLineEdit*>(widget) ||
        option->rect.isEmpty() || painter->transform().type() > QTransform::TxTranslate ||
        option->palette.brush(QPalette::Base).style() != Qt::SolidPattern) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatio();
    // Everything the panel is drawn from: size, states, colours (the
    // palette's contents and the group its colours are taken from), frame
    // widths and direction.
    const QString key = QStringLiteral("zelt-entry-%1x%2-%3-%4-%5-%6-%7-%8-%9")
                            .arg(option->rect.width())
                            .arg(option->rect.height())
                            .arg(uint(option->state))
                            .arg(option->palette.cacheKey())
                            .arg(int(option->palette.currentColorGroup()))
                            .arg(frame->lineWidth)
                            .arg(frame->midLineWidth)
                            .arg(int(option->direction))
                            .arg(ratio);
    QPixmap panel;
    if (!QPixmapCache::find(key, &panel)) {
        panel = QPixmap(option->rect.size() * ratio);
        panel.setDevicePixelRatio(ratio);
        panel.fill(Qt::transparent);
        QStyleOptionFrame at = *frame;
        at.rect.moveTo(0, 0);
        QPainter p(&panel);
        QProxyStyle::drawPrimitive(element, &at, &p, widget);
        p.end();
        QPixmapCache::insert(key, panel);
    }
    painter->drawPixmap(option->rect.topLeft(), panel);
}

void useEntryStyle() {
    if (dynamic_cast<EntryStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new EntryStyle(QApplication::style()->name()));
}

} // namespace zelt::ui
