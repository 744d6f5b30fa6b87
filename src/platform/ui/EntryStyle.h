#pragma once

#include <QHash>
#include <QPixmap>
#include <QProxyStyle>

#include <functional>
#include <optional>

namespace zelt::ui {

// The program's look: the platform's style, with the frames of entries and
// group boxes, check marks and the grids' title sections drawn once for their
// size and look and copied after that. A form shows a document by setting the text of
// every entry, and each entry then draws its frame again (a rounded, smoothed
// outline that costs more than the text in it), with the frame of the box it
// sits in behind it; a grid whose rows change draws its titles and line
// marks again, shaping every title. A grid that fills its lines itself
// (GridLines) is given clear ones to stroke.
class EntryStyle : public QProxyStyle {
public:
    explicit EntryStyle(const QString& baseKey);
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // What a kept drawing was drawn from.
    struct Look {
        int part = 0;
        int width = 0;
        int height = 0;
        uint state = 0;
        quint64 colours = 0;
        int direction = 0;
        int ratio = 1;
        qint64 numbers = 0; // the part's own: frame widths, a title's place and marks
        int index = 0;      // a title's section
        qint64 icon = 0;
        size_t font = 0;
        QString text;
        bool operator==(const Look&) const = default;
    };

private:
    std::optional<Look> lookOf(int part, const QStyleOption* option, const QPainter* painter) const;
    std::optional<quint64> coloursOf(const QPalette& palette) const;
    // The drawing kept for the look, made by draw on a copy the size of the
    // option's place, filled first with the colour given; null when draw
    // let that colour through where it was to be covered.
    QPixmap kept(const Look& look, const QStyleOption* option, const QPainter* painter,
                 const std::function<void(QPainter&, const QRect&)>& draw,
                 std::optional<QColor> covered) const;

    mutable QHash<Look, QPixmap> kept_;
    mutable qint64 keptBytes_ = 0;
    // The colours of the palette last asked about: a widget paints its
    // parts with copies of one palette.
    mutable qint64 lastPalette_ = -1;
    mutable int lastGroup_ = -1;
    mutable std::optional<quint64> lastColours_;
};

size_t qHash(const EntryStyle::Look& look, size_t seed = 0);

// Makes the application's style an EntryStyle over the style it has, once;
// the program does it as it starts.
void useEntryStyle();

} // namespace zelt::ui
