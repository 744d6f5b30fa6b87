#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>

class QPainter;

namespace zelt::report {

class SaraAmFonts;

// What it takes for Thai in a PDF to read back as it was typed, so that a
// search for a word finds it.

// Draws one line of text as QPainter::drawText(rect, flags | TextDontClip)
// would, at the top of the rectangle, aligned left, centred or right by the
// flags. On a PDF device a line with SARA AM ("ำ", as in "จำกัด") is drawn so
// that its text reads back as SARA AM: the shaper draws it as NIKHAHIT and
// SARA AA glyphs, which would read back as those two characters, so the pair
// is drawn with a copy of the font, one of the given copies, whose character
// map says otherwise.
void drawTextLine(QPainter& painter, const QRectF& rect, int flags, const QString& text, SaraAmFonts& fonts);

// Rewrites the shifted Thai marks that fonts map under Private Use code
// points (U+F700 to U+F71A) to their characters inside a PDF's character maps.
void mapThaiVariants(QByteArray& pdf);

} // namespace zelt::report
