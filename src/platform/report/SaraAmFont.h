#pragma once

#include <QHash>
#include <QRawFont>
#include <QString>

namespace zelt::report {

// A font drawn in a PDF tells readers each glyph's character from the
// font's character map. The shaper draws SARA AM ("ำ") as two glyphs,
// NIKHAHIT and SARA AA, which would read back as those two characters.
//
// The copy of a font made here has the same glyphs and metrics, and two more:
// NIKHAHIT again, under no character, and SARA AA again, under SARA AM. A
// shaped line drawn with the copy, the pair's glyphs swapped for the new two,
// looks as the shaper placed it and reads back as typed. It is made once per
// face and kept for the run, registered as an application font under a family
// of its own ("<family> SARA AM") so that the PDF writer embeds it as it
// embeds an installed font. Nothing else asks for that family, and the font
// system substitutes installed fonts, not the copy, for a family it lacks.
struct SaraAmFont {
    QRawFont font;        // at the size asked for; invalid when no copy can be made
    quint32 nikhahit = 0; // the face's glyphs of the pair
    quint32 saraAa = 0;
    quint32 copyNikhahit = 0; // and the copy's glyphs that stand for them
    quint32 copySaraAm = 0;
};

// The copies of the faces a page draws with, at their sizes (a font at a size
// of its own is a new font engine each time it is made). The copy of a
// TrueType face is registered once for the run; none is made for a face whose
// tables cannot be read, a variable font, one with PostScript outlines or one
// without NIKHAHIT and SARA AA (the pair is then drawn as shaped).
class SaraAmFonts {
public:
    SaraAmFont of(const QRawFont& font);

private:
    QHash<QString, SaraAmFont> sized_;
};

} // namespace zelt::report
