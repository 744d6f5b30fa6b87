// Laying out one band: its objects evaluated, texts broken into lines, the
// band's height after the texts that stretch.

#include "platform/report/Barcode.h"
#include "platform/report/Engine.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextLines.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace zelt::report {

QFont Engine::font(const FontDef& f) const {
    QFont font(f.family.isEmpty() ? def_.fontFamily : f.family);
    font.setPointSizeF(f.size > 0 ? f.size : def_.fontSize);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    // Kerning and hinting would make the measured lines differ from device
    // to device; the pages must break the same on screen and in the PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// An object's font and measure stay what its file says for the whole run;
// worked out once, they are not worked out again for each row it prints.
const Engine::TextStyle& Engine::textStyle(const ReportObject& o, double width, bool wrap) {
    auto it = styles_.find(&o);
    if (it == styles_.end()) {
        TextStyle style{font(o.font), width, wrap, {}};
        style.key = style.font.key() + u'\x1f' + QString::number(width) + (wrap ? u'w' : u'n');
        it = styles_.insert(&o, style);
    }
    return *it;
}

const TextLines& Engine::linesOf(const QString& text, const TextStyle& style) {
    const QString key = style.key + text;
    auto it = lines_.find(key);
    if (it == lines_.end())
        it = lines_.insert(key, breakText(text, style.font, style.width, style.wrap));
    return *it;
}

QString Engine::text(const ReportObject& o, const Template& t, const QString& numberMask) {
    QString out;
    for (const Template::Piece& piece : t.pieces) {
        if (piece.expr.isNull()) {
            out += piece.literal;
            continue;
        }
        try {
            out += valueToText(evaluate(piece.expr, *this), numberMask);
        } catch (const ExprError& e) {
            fail(o, e.message(), piece.pos + e.pos() - 1);
        }
    }
    return out;
}

// A template that is one [expression] gives its value as it is (a flag, the
// bytes of a picture); any other gives its text.
QVariant Engine::value(const ReportObject& o, const Template& t) {
    if (!t.isSingleExpression())
        return text(o, t);
    try {
        return evaluate(t.pieces[0].expr, *this);
    } catch (const ExprError& e) {
        fail(o, e.message(), t.pieces[0].pos + e.pos() - 1);
    }
}

// A picture from a file (relative to the report's folder) or from a value
// holding the bytes of a picture or the name of its file. A missing file
// prints no picture: a company without a logo still prints its documents.
QImage Engine::picture(const ReportObject& o) {
    QString path;
    if (!o.value.isEmpty()) {
        const QVariant v = value(o, o.value);
        if (v.typeId() == QMetaType::QByteArray)
            return QImage::fromData(v.toByteArray());
        path = valueToText(v).trimmed();
    } else {
        path = text(o, o.file).trimmed();
    }
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).isRelative() && !def_.fileName.isEmpty())
        path = QFileInfo(def_.fileName).absoluteDir().filePath(path);
    const auto it = images_.constFind(path);
    if (it != images_.constEnd())
        return *it;
    const QImage image(path);
    images_.insert(path, image);
    return image;
}

Engine::Laid Engine::layOut(const Band& band) {
    Laid laid;
    laid.height = band.height;
    for (const ReportObject& o : band.objects)
        layOutObject(band, o, laid);
    for (const PreparedItem& item : std::as_const(laid.items))
        laid.height = std::max(laid.height, item.rect.bottom());
    // Cells that reach down to the band's foot, so that the lines of a table
    // row meet whatever the tallest cell needed.
    // (One item per object, in the same order.)
    for (qsizetype i = 0; i < band.objects.size(); ++i)
        if (band.objects[i].stretch == Stretch::Band)
            laid.items[i].rect.setBottom(std::max(laid.items[i].rect.bottom(), laid.height));
    return laid;
}

void Engine::layOutObject(const Band& band, const ReportObject& o, Laid& laid) {
    PreparedItem item;
    item.rect = o.rect;
    item.color = o.color;
    item.fill = o.fill;
    item.penWidth = o.penWidth;
    switch (o.kind) {
    case ObjectKind::Text: {
        item.kind = PreparedItem::Kind::Text;
        const QString s = text(o, o.text, o.format);
        if (&band == main_)
            laid.csv << s;
        const TextStyle& style = textStyle(o, o.rect.width() - 2 * o.padding, o.wrap);
        item.font = style.font;
        const TextLines& lines = linesOf(s, style);
        item.lines = lines.lines;
        item.lineHeight = lines.lineHeight;
        item.align = o.align;
        item.padding = o.padding;
        item.borders = o.borders;
        if (o.stretch != Stretch::None)
            item.rect.setHeight(std::max(o.rect.height(), lines.height() + 2 * o.padding));
        break;
    }
    case ObjectKind::Line:
        item.kind = PreparedItem::Kind::Line;
        break;
    case ObjectKind::Rect:
        item.kind = PreparedItem::Kind::Rect;
        break;
    case ObjectKind::Picture:
        item.kind = PreparedItem::Kind::Image;
        item.image = picture(o);
        item.align = o.keepAspect ? Qt::AlignCenter : Qt::Alignment();
        break;
    case ObjectKind::CheckBox:
        item.kind = PreparedItem::Kind::CheckBox;
        item.checked = valueIsFlag(value(o, o.value));
        break;
    case ObjectKind::Barcode: {
        item.kind = PreparedItem::Kind::Bars;
        item.barText = text(o, o.value);
        const auto bars = code128(item.barText);
        if (!bars)
            fail(o, QStringLiteral("'%1' cannot be written as a Code 128 bar code").arg(item.barText));
        item.bars = *bars;
        if (o.showText) {
            const TextStyle& style = textStyle(o, 1e6, false);
            item.font = style.font;
            item.lineHeight = linesOf(item.barText, style).lineHeight;
        } else {
            item.barText.clear();
        }
        break;
    }
    }
    laid.items << item;
}

} // namespace zelt::report
