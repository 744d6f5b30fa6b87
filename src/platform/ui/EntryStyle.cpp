#include "platform/ui/EntryStyle.h"

#include "platform/ui/GridLines.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFrame>

#include <cmath>
#include <functional>

namespace zelt::ui {

namespace {

enum Part { EntryPanel = 1, BoxFrame, CheckMark, Title };

// Copies of drawings kept, at most this many bytes; all are let go past it.
constexpr qint64 kKeptBytes = 16 * 1024 * 1024;

} // namespace

size_t qHash(const EntryStyle::Look& look, size_t seed) {
    return qHashMulti(seed, look.part, look.width, look.height, look.state, look.colours, look.direction,
                      look.ratio, look.numbers, look.index, look.icon, look.font, look.text);
}

EntryStyle::EntryStyle(const QString& baseKey)
    : QProxyStyle(baseKey) {}

// The colours of the group a palette shows, as one number; nothing when a
// colour is a pattern or a gradient, which a copy cannot stand for. (A
// palette's own cache key changes with every copy some widgets make of it
// to paint, with the same colours.)
std::optional<quint64> EntryStyle::coloursOf(const QPalette& palette) const {
    if (palette.cacheKey() == lastPalette_ && int(palette.currentColorGroup()) == lastGroup_)
        return lastColours_;
    quint64 key = 1469598103934665603ull;
    bool solid = true;
    for (int role = 0; role < QPalette::NColorRoles && solid; ++role) {
        if (role == QPalette::NoRole)
            continue;
        const QBrush& brush = palette.brush(palette.currentColorGroup(), QPalette::ColorRole(role));
        solid = brush.style() == Qt::SolidPattern;
        key = (key ^ brush.color().rgba64()) * 1099511628211ull;
    }
    const std::optional<quint64> colours = solid ? std::optional(key) : std::nullopt;
    lastPalette_ = palette.cacheKey();
    lastGroup_ = int(palette.currentColorGroup());
    lastColours_ = colours;
    return colours;
}

// What a drawing of the part is drawn from: size, states, colours, direction
// and device pixels; nothing when a copy would not land on the pixels drawn
// (a painter that scales, a fractional pixel ratio, patterned colours).
std::optional<EntryStyle::Look> EntryStyle::lookOf(int part, const QStyleOption* option,
                                                   const QPainter* painter) const {
    const qreal ratio = painter->device()->devicePixelRatio();
    if (option->rect.isEmpty() || painter->transform().type() > QTransform::TxTranslate ||
        ratio != std::floor(ratio))
        return std::nullopt;
    const std::optional<quint64> colours = coloursOf(option->palette);
    if (!colours)
        return std::nullopt;
    Look look;
    look.colours = *colours;
    look.part = part;
    look.width = option->rect.width();
    look.height = option->rect.height();
    look.state = uint(option->state);
    look.direction = int(option->direction);
    look.ratio = int(ratio);
    return look;
}

QPixmap EntryStyle::kept(const Look& look, const QStyleOption* option, const QPainter* painter,
                         const std::function<void(QPainter&, const QRect&)>& draw,
                         std::optional<QColor> covered) const {
    auto it = kept_.constFind(look);
    if (it != kept_.constEnd())
        return it.value();
    const qreal ratio = look.ratio;
    const auto drawnOver = [&](const QColor& under) {
        QPixmap copy(option->rect.size() * ratio);
        copy.setDevicePixelRatio(ratio);
        copy.fill(under);
        QPainter p(&copy);
        p.setFont(painter->font());
        p.setRenderHints(painter->renderHints());
        draw(p, QRect(QPoint(0, 0), option->rect.size()));
        p.end();
        return copy;
    };
    QPixmap made = drawnOver(covered.value_or(Qt::transparent));
    if (covered && made.toImage() != drawnOver(Qt::white).toImage())
        made = QPixmap();
    const qint64 bytes = qint64(made.width()) * made.height() * 4 + 64;
    if (keptBytes_ + bytes > kKeptBytes) {
        kept_.clear();
        keptBytes_ = 0;
    }
    keptBytes_ += bytes;
    kept_.insert(look, made);
    return made;
}

void EntryStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    std::optional<Look> look;
    if (frame && element == PE_PanelLineEdit && qobject_cast<const QLineEdit*>(widget)) {
        look = lookOf(EntryPanel, option, painter);
    } else if (frame && element == PE_FrameGroupBox) {
        // A group box's frame leaves room for a title or a check box, as
        // high as the font.
        if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
            look = lookOf(BoxFrame, option, painter);
            if (look)
                look->numbers = box->isCheckable() | box->title().isEmpty() << 1 |
                                qint64(box->fontMetrics().height()) << 2;
        }
    } else if (button && element == PE_IndicatorCheckBox) {
        look = lookOf(CheckMark, option, painter);
    }
    if (!look) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (frame)
        look->numbers = look->numbers << 16 | frame->lineWidth << 8 | frame->midLineWidth;
    const QPixmap copy = kept(
        *look, option, painter,
        [&](QPainter& p, const QRect& place) {
            if (frame) {
                QStyleOptionFrame at = *frame;
                at.rect = place;
                QProxyStyle::drawPrimitive(element, &at, &p, widget);
            } else {
                QStyleOptionButton at = *button;
                at.rect = place;
                QProxyStyle::drawPrimitive(element, &at, &p, widget);
            }
        },
        std::nullopt);
    painter->drawPixmap(option->rect.topLeft(), copy);
}

// A title section covers its whole place with its panel, the title on it:
// drawn on an opaque copy, its text is smoothed as on the window. Whether it
// covers its place is found when it is first drawn (over black and over
// white); a section that lets its background through is drawn anew every
// time.
void EntryStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
    std::optional<Look> look = element == CE_Header && header ? lookOf(Title, option, painter) : std::nullopt;
    if (!look) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const auto* header2 = qstyleoption_cast<const QStyleOptionHeaderV2*>(option);
    // Everything the section is drawn from, with the painter's font (a
    // highlighted title is bold).
    look->text = header->text;
    look->font = qHash(painter->font());
    look->icon = header->icon.isNull() ? 0 : header->icon.cacheKey();
    look->index = header->section;
    look->numbers = qint64(header->textAlignment) << 32 | qint64(header->iconAlignment) << 16 |
                    header->position << 12 | header->selectedPosition << 8 | header->sortIndicator << 4 |
                    header->orientation << 2 | (header2 ? 2 | int(header2->isSectionDragTarget) : 0);
    if (header2)
        look->numbers |= qint64(header2->textElideMode) << 48;
    const QPixmap copy = kept(
        *look, option, painter,
        [&](QPainter& p, const QRect& place) {
            QStyleOptionHeader plain;
            QStyleOptionHeaderV2 more;
            QStyleOptionHeader& at = header2 ? more : plain;
            if (header2)
                more = *header2;
            else
                plain = *header;
            at.rect = place;
            QProxyStyle::drawControl(element, &at, &p, widget);
        },
        QColor(Qt::black));
    if (copy.isNull())
        QProxyStyle::drawControl(element, option, painter, widget);
    else
        painter->drawPixmap(option->rect.topLeft(), copy);
}

int EntryStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    // A grid that fills its lines itself has the table stroke clear ones,
    // which it skips.
    if (hint == SH_Table_GridLineColor && widget && widget->property(kFillsGridLines).toBool())
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void useEntryStyle() {
    if (dynamic_cast<EntryStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new EntryStyle(QApplication::style()->name()));
}

} // namespace zelt::ui
