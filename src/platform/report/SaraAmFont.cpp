#include "platform/report/SaraAmFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace zelt::report {

namespace {

void put16(QByteArray& out, quint16 value) {
    const char bytes[2] = {char(value >> 8), char(value & 0xFF)};
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value) {
    put16(out, quint16(value >> 16));
    put16(out, quint16(value & 0xFFFF));
}

quint32 tagOf(const char* tag) {
    return quint32(quint8(tag[0])) << 24 | quint32(quint8(tag[1])) << 16 | quint32(quint8(tag[2])) << 8 |
           quint8(tag[3]);
}

// The sum the table directory records for a table: its 32-bit words added up,
// the last one padded with zeros.
quint32 checksum(const QByteArray& data) {
    quint32 sum = 0;
    for (qsizetype i = 0; i < data.size(); i += 4) {
        quint32 word = 0;
        for (qsizetype k = 0; k < 4; ++k)
            word = word << 8 | (i + k < data.size() ? quint8(data[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// The largest power of two not above the count and its exponent, which the
// binary-search fields of a table directory and of a character map record.
std::pair<quint16, quint16> powerBelow(quint16 count) {
    quint16 power = 1;
    quint16 exponent = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++exponent;
    }
    return {power, exponent};
}

// A character map of one format-4 subtable (Windows, Unicode BMP) of the
// given characters, in ascending order, each to its glyph; empty when they do
// not fit in one.
QByteArray characterMap(const std::vector<std::pair<quint16, quint16>>& map) {
    struct Segment {
        quint16 first;
        quint16 last;
        quint16 delta; // the glyph is the character plus this, modulo 65536
    };
    std::vector<Segment> segments;
    for (const auto& [ch, glyph] : map) {
        const quint16 delta = quint16(glyph - ch);
        if (!segments.empty() && segments.back().last + 1 == ch && segments.back().delta == delta)
            segments.back().last = ch;
        else
            segments.push_back({ch, ch, delta});
    }
    segments.push_back({0xFFFF, 0xFFFF, 1});
    if (16 + 8 * segments.size() > 0xFFFF)
        return {};
    const auto count = quint16(segments.size());
    const auto [power, selector] = powerBelow(count);
    QByteArray table;
    put16(table, 0); // version
    put16(table, 1); // one subtable
    put16(table, 3); // Windows
    put16(table, 1); // Unicode BMP
    put32(table, 12);
    put16(table, 4); // format
    put16(table, quint16(16 + 8 * count));
    put16(table, 0); // language
    put16(table, quint16(2 * count));
    put16(table, quint16(2 * power));
    put16(table, selector);
    put16(table, quint16(2 * count - 2 * power));
    for (const Segment& g : segments)
        put16(table, g.last);
    put16(table, 0); // reserved
    for (const Segment& g : segments)
        put16(table, g.first);
    for (const Segment& g : segments)
        put16(table, g.delta);
    for (quint16 i = 0; i < count; ++i)
        put16(table, 0); // no glyph arrays
    return table;
}

// A naming table of the family, style, full and PostScript names.
QByteArray namingTable(const QString& family, const QString& style, const QString& postScript) {
    const std::array<std::pair<quint16, QString>, 4> names = {
        {{1, family}, {2, style}, {4, family + u' ' + style}, {6, postScript}}};
    QByteArray table;
    QByteArray strings;
    put16(table, 0);
    put16(table, quint16(names.size()));
    put16(table, quint16(6 + 12 * names.size()));
    for (const auto& [id, text] : names) {
        QByteArray bigEndian(text.size() * 2, Qt::Uninitialized);
        qToBigEndian<quint16>(text.utf16(), text.size(), bigEndian.data());
        put16(table, 3);     // Windows
        put16(table, 1);     // Unicode BMP
        put16(table, 0x409); // English
        put16(table, id);
        put16(table, quint16(bigEndian.size()));
        put16(table, quint16(strings.size()));
        strings += bigEndian;
    }
    return table + strings;
}

// An sfnt file of the given tables.
QByteArray fontFile(std::vector<std::pair<quint32, QByteArray>> tables) {
    std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const quint16 count = quint16(tables.size());
    const auto [power, selector] = powerBelow(count);
    QByteArray file;
    put32(file, 0x00010000); // TrueType outlines
    put16(file, count);
    put16(file, quint16(16 * power));
    put16(file, selector);
    put16(file, quint16(16 * count - 16 * power));
    quint32 offset = quint32(12 + 16 * count);
    QByteArray body;
    qsizetype headAt = -1;
    for (const auto& [tag, data] : tables) {
        put32(file, tag);
        put32(file, checksum(data));
        put32(file, offset + quint32(body.size()));
        put32(file, quint32(data.size()));
        if (tag == tagOf("head"))
            headAt = qsizetype(offset) + body.size();
        body += data;
        while (body.size() % 4)
            body += '\0';
    }
    file += body;
    if (headAt >= 0 && headAt + 12 <= file.size()) {
        qToBigEndian<quint32>(0, file.data() + headAt + 8);
        qToBigEndian<quint32>(0xB1B0AFBA - checksum(file), file.data() + headAt + 8);
    }
    return file;
}

quint16 get16(const QByteArray& data, qsizetype at) {
    return at + 2 <= data.size() ? qFromBigEndian<quint16>(data.constData() + at) : 0;
}

quint32 get32(const QByteArray& data, qsizetype at) {
    return at + 4 <= data.size() ? qFromBigEndian<quint32>(data.constData() + at) : 0;
}

// Every character of the Basic Multilingual Plane the font draws, with its
// glyph, in ascending order.
std::vector<std::pair<quint16, quint16>> characters(const QRawFont& font) {
    std::vector<QChar> all;
    all.reserve(0x10000 - 0x800);
    for (char32_t c = 1; c < 0xFFFF; ++c)
        if (c < 0xD800 || c > 0xDFFF)
            all.push_back(QChar(char16_t(c)));
    std::vector<quint32> glyphs(all.size());
    int count = int(glyphs.size());
    std::vector<std::pair<quint16, quint16>> map;
    if (!font.glyphIndexesForChars(all.data(), int(all.size()), glyphs.data(), &count) ||
        count != int(all.size()))
        return map;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (glyphs[i] != 0 && glyphs[i] <= 0xFFFF)
            map.emplace_back(all[i].unicode(), quint16(glyphs[i]));
    return map;
}

// The copy's tables: the face's glyphs and metrics, with NIKHAHIT and SARA AA
// once more at the end (glyphs n and n + 1), the new SARA AA under SARA AM in
// the character map and the new NIKHAHIT under no character. Shaping tables
// are left out (nothing is shaped with the copy), and so are the device
// tables kept per glyph.
struct Copy {
    std::vector<std::pair<quint32, QByteArray>> tables;
    quint32 nikhahit = 0;
    quint32 saraAm = 0;
};

bool copyTables(const QRawFont& font, quint32 nikhahit, quint32 saraAa, Copy& copy) {
    QByteArray head = font.fontTable("head");
    QByteArray hhea = font.fontTable("hhea");
    QByteArray maxp = font.fontTable("maxp");
    const QByteArray hmtx = font.fontTable("hmtx");
    const QByteArray loca = font.fontTable("loca");
    QByteArray glyf = font.fontTable("glyf");
    QByteArray post = font.fontTable("post");
    // A variable font's glyph table holds its default outlines only, and its
    // variation tables count the glyphs: such a font is not copied.
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || glyf.isEmpty() ||
        !font.fontTable("fvar").isEmpty())
        return false;
    const quint32 glyphs = get16(maxp, 4);
    const quint32 metrics = get16(hhea, 34);
    const bool longOffsets = get16(head, 50) == 1;
    if (glyphs == 0 || glyphs + 2 > 0xFFFF || metrics == 0 || metrics > glyphs || nikhahit >= glyphs ||
        saraAa >= glyphs || loca.size() < qsizetype(glyphs + 1) * (longOffsets ? 4 : 2) ||
        hmtx.size() < qsizetype(4 * metrics + 2 * (glyphs - metrics)))
        return false;
    const auto offset = [&](quint32 g) {
        return longOffsets ? get32(loca, 4 * g) : 2 * quint32(get16(loca, 2 * g));
    };
    for (quint32 g = 0; g < glyphs; ++g)
        if (offset(g) > offset(g + 1) || offset(g + 1) > quint32(glyf.size()))
            return false;
    const auto outline = [&](quint32 g) { return glyf.mid(offset(g), offset(g + 1) - offset(g)); };
    const QByteArray extra[2] = {outline(nikhahit), outline(saraAa)};

    QByteArray newLoca;
    for (quint32 g = 0; g < glyphs; ++g)
        put32(newLoca, offset(g));
    glyf.truncate(offset(glyphs));
    while (glyf.size() % 4)
        glyf += '\0';
    put32(newLoca, quint32(glyf.size()));
    for (const QByteArray& o : extra) {
        glyf += o;
        while (glyf.size() % 4)
            glyf += '\0';
        put32(newLoca, quint32(glyf.size()));
    }
    qToBigEndian<quint16>(1, head.data() + 50); // long offsets

    QByteArray newHmtx;
    const auto advance = [&](quint32 g) { return get16(hmtx, 4 * std::min(g, metrics - 1)); };
    const auto bearing = [&](quint32 g) {
        return g < metrics ? get16(hmtx, 4 * g + 2) : get16(hmtx, 4 * metrics + 2 * (g - metrics));
    };
    for (quint32 g = 0; g < glyphs; ++g) {
        put16(newHmtx, advance(g));
        put16(newHmtx, bearing(g));
    }
    for (quint32 g : {nikhahit, saraAa}) {
        put16(newHmtx, advance(g));
        put16(newHmtx, bearing(g));
    }
    qToBigEndian<quint16>(quint16(glyphs + 2), hhea.data() + 34);
    qToBigEndian<quint16>(quint16(glyphs + 2), maxp.data() + 4);
    copy.nikhahit = glyphs;
    copy.saraAm = glyphs + 1;
    copy.tables = {{tagOf("head"), head},    {tagOf("hhea"), hhea},    {tagOf("maxp"), maxp},
                   {tagOf("hmtx"), newHmtx}, {tagOf("loca"), newLoca}, {tagOf("glyf"), glyf}};
    // Glyph names would no longer match the count: the copy has none.
    if (post.size() >= 32) {
        post.truncate(32);
        qToBigEndian<quint32>(0x00030000, post.data());
        copy.tables.emplace_back(tagOf("post"), post);
    }
    for (const char* tag : {"OS/2", "cvt ", "fpgm", "prep", "gasp"}) {
        const QByteArray data = font.fontTable(tag);
        if (!data.isEmpty())
            copy.tables.emplace_back(tagOf(tag), data);
    }
    return true;
}

// The face's copy, registered, or an empty family when it cannot be made.
QString registerCopy(const QRawFont& font, SaraAmFont& made) {
    const QList<quint32> pair = font.glyphIndexesForString(QStringLiteral(u"\u0E4D\u0E32"));
    Copy copy;
    if (pair.size() != 2 || pair.contains(0u) || !copyTables(font, pair[0], pair[1], copy))
        return {};
    std::vector<std::pair<quint16, quint16>> map = characters(font);
    std::erase_if(map, [](const auto& m) { return m.first == 0x0E33; });
    map.emplace_back(0x0E33, quint16(copy.saraAm));
    std::sort(map.begin(), map.end());
    const QByteArray cmap = characterMap(map);
    if (cmap.isEmpty())
        return {};
    const QString family = font.familyName() + QStringLiteral(" SARA AM");
    QString postScript;
    for (const QChar c : family + u'-' + font.styleName())
        if (c.unicode() > 0x20 && c.unicode() < 0x7F && !QStringLiteral("[](){}<>/%").contains(c))
            postScript += c;
    copy.tables.emplace_back(tagOf("cmap"), cmap);
    copy.tables.emplace_back(tagOf("name"), namingTable(family, font.styleName(), postScript));
    const int id = QFontDatabase::addApplicationFontFromData(fontFile(std::move(copy.tables)));
    if (id < 0)
        return {};
    made = {{}, pair[0], pair[1], copy.nikhahit, copy.saraAm};
    return QFontDatabase::applicationFontFamilies(id).value(0);
}

} // namespace

SaraAmFont SaraAmFonts::of(const QRawFont& font) {
    const QString face = font.familyName() + u'|' + font.styleName() + u'|' + QString::number(font.weight()) +
                         u'|' + QString::number(int(font.style()));
    const QString key = face + u'|' + QString::number(font.pixelSize());
    if (const auto it = sized_.constFind(key); it != sized_.cend())
        return *it;
    std::pair<QString, SaraAmFont> made;
    {
        // Made once per face for the run; the font engines themselves are
        // held by the SaraAmFonts that asked.
        static QMutex mutex;
        static QHash<QString, std::pair<QString, SaraAmFont>> copies; // face -> its copy's family, if any
        const QMutexLocker lock(&mutex);
        auto it = copies.constFind(face);
        if (it == copies.cend()) {
            SaraAmFont glyphs;
            const QString family = registerCopy(font, glyphs);
            it = copies.insert(face, {family, glyphs});
        }
        made = *it;
    }
    SaraAmFont result;
    if (!made.first.isEmpty()) {
        QFont copy(made.first);
        copy.setWeight(QFont::Weight(font.weight()));
        copy.setStyle(font.style());
        result = made.second;
        result.font = QRawFont::fromFont(copy);
        if (result.font.isValid() && result.font.familyName() == made.first)
            result.font.setPixelSize(font.pixelSize());
        else
            result = {};
    }
    sized_.insert(key, result);
    return result;
}

} // namespace zelt::report
