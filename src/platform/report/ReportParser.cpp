/*
 * Reads a report's XML into a ReportDefinition in one forward pass of a QXmlStreamReader.
 * Reader::read expects a <report> root and hands each child to page, variable, query or band, and
 * band reads its objects. Every fault throws a ReportError at once with the reader's current line
 * and column, so the first fault ends reading. Unknown elements, attributes and values are refused
 * rather than skipped. Checks that need the whole file (references between bands, once-only kinds,
 * repeated names) run in check after the last element.
 */
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPageSize>
#include <QXmlStreamReader>

#include <cmath>

namespace zelt::report {

namespace {

// Maps the kind attribute of <band> to its BandKind. Lookup is exact and case-sensitive, so
// "PageHeader" is an unknown kind.
const QHash<QString, BandKind>& bandKinds() {
    static const QHash<QString, BandKind> kinds = {
        {QStringLiteral("title"), BandKind::Title},
        {QStringLiteral("pageHeader"), BandKind::PageHeader},
        {QStringLiteral("masterData"), BandKind::MasterData},
        {QStringLiteral("detailData"), BandKind::DetailData},
        {QStringLiteral("header"), BandKind::Header},
        {QStringLiteral("footer"), BandKind::Footer},
        {QStringLiteral("groupHeader"), BandKind::GroupHeader},
        {QStringLiteral("groupFooter"), BandKind::GroupFooter},
        {QStringLiteral("summary"), BandKind::Summary},
        {QStringLiteral("pageFooter"), BandKind::PageFooter},
    };
    return kinds;
}

// Maps an object's element name to its ObjectKind, also by exact, case-sensitive name.
const QHash<QString, ObjectKind>& objectKinds() {
    static const QHash<QString, ObjectKind> kinds = {
        {QStringLiteral("text"), ObjectKind::Text},         {QStringLiteral("line"), ObjectKind::Line},
        {QStringLiteral("rect"), ObjectKind::Rect},         {QStringLiteral("picture"), ObjectKind::Picture},
        {QStringLiteral("checkbox"), ObjectKind::CheckBox}, {QStringLiteral("barcode"), ObjectKind::Barcode},
    };
    return kinds;
}

class Reader {
public:
    Reader(const QByteArray& xml, const QString& fileName)
        : xml_(xml) {
        def_.fileName = fileName;
    }

    // Each handler must leave the reader on its element's end tag, or the next nextChild would
    // read that element's content as children of <report>.
    ReportDefinition read() {
        // nextElement skips the prolog, comments and blanks up to the first start element; any
        // other root element, or none, is not a report.
        if (!nextElement() || xml_.name() != QLatin1String("report"))
            fail(QStringLiteral("the file is not a report: <report> expected"));
        reportAttributes();
        while (nextChild()) {
            const auto name = xml_.name();
            if (name == QLatin1String("page"))
                page();
            else if (name == QLatin1String("variable"))
                variable();
            else if (name == QLatin1String("query"))
                query();
            else if (name == QLatin1String("band"))
                band();
            else
                fail(QStringLiteral("unknown element <%1>").arg(name));
        }
        // Runs only after </report>, so every band named in a master or for attribute is known by
        // then, wherever it stands in the file.
        check();
        return def_;
    }

private:
    // ---- reading elements
    bool nextElement() {
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isStartElement())
                return true;
        }
        xmlError();
        return false;
    }
    // The next child of the current element; false at its end tag.
    bool nextChild() {
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isStartElement())
                return true;
            if (xml_.isEndElement())
                return false;
            // Only whitespace may stand between elements; other character data where a child is
            // expected is an error. Comments and processing instructions are neither start, end
            // nor characters, so they pass.
            if (xml_.isCharacters() && !xml_.isWhitespace())
                fail(QStringLiteral("text not expected here: '%1'").arg(xml_.text().trimmed()));
        }
        // Reached only when input ends before the end tag. A malformed document throws the
        // parser's own message; otherwise false ends the caller's loop.
        xmlError();
        return false;
    }
    void xmlError() {
        if (xml_.hasError())
            fail(xml_.errorString());
    }

    // The position is wherever the reader stands at the call: for attribute faults, the start tag
    // being read; for faults found after readElementText, the end tag.
    [[noreturn]] void fail(const QString& message, const QString& object = {}, int exprPos = 0) {
        throw ReportError(def_.fileName, object, int(xml_.lineNumber()), int(xml_.columnNumber()), message,
                          exprPos);
    }

    // ---- attributes: every attribute must be known, so that a misspelt one
    // is an error rather than silently ignored
    void allowOnly(std::initializer_list<const char*> names, const QString& object) {
        // The first attribute of the current start element that is not in the list throws. Names
        // are compared exactly, so "Width" is not "width".
        for (const QXmlStreamAttribute& a : xml_.attributes()) {
            bool known = false;
            for (const char* n : names)
                known = known || a.name() == QLatin1String(n);
            if (!known)
                fail(QStringLiteral("unknown attribute '%1' of <%2>").arg(a.name(), xml_.name()), object);
        }
    }
    // An absent attribute gives the fallback, but a present empty one gives the empty text:
    // size="" is not A4 and fails as an unknown page size.
    QString attr(const char* name, const QString& fallback = {}) const {
        const auto a = xml_.attributes();
        return a.hasAttribute(QLatin1String(name)) ? a.value(QLatin1String(name)).toString() : fallback;
    }
    bool has(const char* name) const { return xml_.attributes().hasAttribute(QLatin1String(name)); }
    // Accepts only finite, non-negative numbers, with surrounding blanks allowed. width=" 12.5 "
    // gives 12.5, while "-1" or "12mm" fail. An absent attribute gives the fallback unchecked.
    double number(const char* name, double fallback, const QString& object) {
        if (!has(name))
            return fallback;
        bool ok = false;
        const double v = attr(name).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < 0)
            fail(QStringLiteral("%1=\"%2\" is not a length or size").arg(QLatin1String(name), attr(name)),
                 object);
        return v;
    }
    // true/yes and false/no, without regard to case or surrounding blanks. Anything else, an empty
    // value included, fails rather than falling back.
    bool flag(const char* name, bool fallback, const QString& object) {
        if (!has(name))
            return fallback;
        const QString v = attr(name).trimmed().toLower();
        if (v == QLatin1String("true") || v == QLatin1String("yes"))
            return true;
        if (v == QLatin1String("false") || v == QLatin1String("no"))
            return false;
        fail(QStringLiteral("%1=\"%2\" is neither true nor false").arg(QLatin1String(name), attr(name)),
             object);
    }
    // An absent attribute gives the fallback. For fill that is an invalid QColor, which the
    // definition reads as not filled. A present value must name a valid colour.
    QColor color(const char* name, const QColor& fallback, const QString& object) {
        if (!has(name))
            return fallback;
        const QColor c = QColor::fromString(attr(name).trimmed());
        if (!c.isValid())
            fail(QStringLiteral("%1=\"%2\" is not a colour").arg(QLatin1String(name), attr(name)), object);
        return c;
    }
    // Turns an ExprError from parseTemplate into a ReportError. The error's character position
    // becomes the expression position, and the line and column are the reader's current ones.
    Template templ(const QString& text, const QString& object) {
        try {
            return parseTemplate(text);
        } catch (const ExprError& e) {
            fail(e.message(), object, e.pos());
        }
    }
    // Text content up to the end tag, surrounding blanks and line breaks removed.
    QString content(const QString& object) {
        // ErrorOnUnexpectedElement makes a child element inside the text an XML error. Either way
        // the reader ends on the end tag, so callers must not read on to it again.
        const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml_.hasError())
            fail(xml_.errorString(), object);
        return text.trimmed();
    }
    // For elements that carry no content: this consumes up to the end tag and fails at the first
    // child element. Text in between is already refused by nextChild.
    void noChildren(const QString& object) {
        if (nextChild())
            fail(QStringLiteral("<%1> not expected inside an object").arg(xml_.name()), object);
    }

    // ---- the elements
    void reportAttributes() {
        // version is required. When absent it becomes 0, and a non-number sets ok to false; both
        // fail. version="2" fails while kVersion is 1.
        allowOnly({"version", "title"}, {});
        bool ok = true;
        def_.version = has("version") ? attr("version").toInt(&ok) : 0;
        if (!ok || def_.version < 1)
            fail(QStringLiteral("the report has no valid version (version=\"1\")"));
        if (def_.version > ReportDefinition::kVersion)
            fail(QStringLiteral("the report is of version %1; this program reads version %2 and older")
                     .arg(def_.version)
                     .arg(ReportDefinition::kVersion));
        def_.title = attr("title");
    }

    // A named size gives the portrait width and height in millimetres, which width and height then
    // override one at a time, so size="A5" width="150" keeps A5's height. The size name is matched
    // upper-cased, so "a4" works, but orientation must be exactly lower case.
    void page() {
        allowOnly(
            {"size", "width", "height", "orientation", "left", "top", "right", "bottom", "font", "fontSize"},
            QStringLiteral("page"));
        const QString size = attr("size", QStringLiteral("A4")).trimmed();
        static const QHash<QString, QPageSize::PageSizeId> sizes = {
            {QStringLiteral("A3"), QPageSize::A3},         {QStringLiteral("A4"), QPageSize::A4},
            {QStringLiteral("A5"), QPageSize::A5},         {QStringLiteral("B5"), QPageSize::B5},
            {QStringLiteral("LETTER"), QPageSize::Letter}, {QStringLiteral("LEGAL"), QPageSize::Legal},
        };
        if (!sizes.contains(size.toUpper()))
            fail(QStringLiteral("unknown page size '%1'").arg(size), QStringLiteral("page"));
        def_.pageSize = QPageSize::size(sizes.value(size.toUpper()), QPageSize::Millimeter);
        def_.pageSize.setWidth(number("width", def_.pageSize.width(), QStringLiteral("page")));
        def_.pageSize.setHeight(number("height", def_.pageSize.height(), QStringLiteral("page")));
        const QString orientation = attr("orientation", QStringLiteral("portrait"));
        if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
            fail(QStringLiteral("orientation is portrait or landscape, not '%1'").arg(orientation),
                 QStringLiteral("page"));
        def_.orientation =
            orientation == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait;
        // Margins default to 10 each. Their faults name no object, unlike the other page
        // attributes.
        def_.margins = QMarginsF(number("left", 10, {}), number("top", 10, {}), number("right", 10, {}),
                                 number("bottom", 10, {}));
        def_.fontFamily = attr("font", def_.fontFamily);
        def_.fontSize = number("fontSize", def_.fontSize, QStringLiteral("page"));
        noChildren(QStringLiteral("page"));
    }

    // The default value is the element's trimmed text. Variable names are not compared for repeats
    // here or in check.
    void variable() {
        allowOnly({"name"}, {});
        VariableDef v;
        v.name = attr("name").trimmed();
        if (v.name.isEmpty())
            fail(QStringLiteral("a variable needs a name"));
        v.value = content(v.name);
        def_.variables << v;
    }

    void query() {
        allowOnly({"name"}, {});
        QueryDef q;
        q.name = attr("name").trimmed();
        // The position is taken at the start tag, before content reads on to the end tag, so
        // check's repeated-name error points at where the query begins.
        q.line = int(xml_.lineNumber());
        q.column = int(xml_.columnNumber());
        if (q.name.isEmpty())
            fail(QStringLiteral("a query needs a name"));
        q.sql = content(q.name);
        def_.queries << q;
    }

    void band() {
        allowOnly({"kind", "name", "height", "dataset", "master", "masterKey", "detailKey", "for",
                   "condition", "main", "newPageAfter"},
                  {});
        Band b;
        const QString kind = attr("kind");
        // The unknown-kind error can name the band only by its name attribute, since the default
        // name needs a valid kind.
        if (!bandKinds().contains(kind))
            fail(QStringLiteral("unknown band kind '%1'").arg(kind), attr("name"));
        b.kind = bandKinds().value(kind);
        // An unnamed band is named by its kind and its 1-based place among all bands of the file,
        // so an unnamed detailData that is the third band becomes "detailData3".
        b.name = attr("name", QStringLiteral("%1%2").arg(kind).arg(def_.bands.size() + 1));
        b.line = int(xml_.lineNumber());
        b.column = int(xml_.columnNumber());
        b.height = number("height", 0, b.name);
        b.dataSet = attr("dataset").trimmed();
        b.master = attr("master").trimmed();
        b.masterKey = attr("masterKey").trimmed();
        b.detailKey = attr("detailKey").trimmed();
        b.forBand = attr("for").trimmed();
        // An absent condition parses the empty text. check demands a non-empty condition only of
        // group headers.
        b.condition = templ(attr("condition"), b.name);
        b.main = flag("main", false, b.name);
        b.newPageAfter = flag("newPageAfter", false, b.name);
        // Every child of <band> is an object; nextChild returns false at </band>.
        while (nextChild())
            b.objects << object(b);
        def_.bands << b;
    }

    ReportObject object(const Band& band) {
        ReportObject o;
        if (!objectKinds().contains(xml_.name().toString()))
            fail(QStringLiteral("unknown object <%1>").arg(xml_.name()), band.name);
        o.kind = objectKinds().value(xml_.name().toString());
        // An unnamed object gets its band's name, its element name and its 1-based place in the
        // band, so the second object of band "Detail", if a <text>, becomes "Detail.text2".
        o.name =
            attr("name", QStringLiteral("%1.%2%3").arg(band.name, xml_.name()).arg(band.objects.size() + 1));
        o.line = int(xml_.lineNumber());
        o.column = int(xml_.columnNumber());
        // The list is checked only after the name is known, so an unknown attribute's error names
        // the object. Every listed attribute is accepted and read for any kind of object.
        allowOnly({"name", "x",       "y",          "width",       "height",    "color",  "fill",
                   "font", "size",    "bold",       "italic",      "underline", "align",  "valign",
                   "wrap", "stretch", "border",     "borderWidth", "padding",   "format", "penWidth",
                   "file", "value",   "keepAspect", "showText"},
                  o.name);
        // A missing x, y, width or height is 0, and negative values are refused by number.
        o.rect = QRectF(number("x", 0, o.name), number("y", 0, o.name), number("width", 0, o.name),
                        number("height", 0, o.name));
        o.color = color("color", Qt::black, o.name);
        o.fill = color("fill", QColor(), o.name);
        o.penWidth = number("penWidth", 0.2, o.name);
        o.font = {attr("font"), number("size", 0, o.name), flag("bold", false, o.name),
                  flag("italic", false, o.name), flag("underline", false, o.name)};
        o.align = alignment(o.name);
        o.wrap = flag("wrap", true, o.name);
        o.stretch = stretch(o.name);
        o.borders = borders(o.name);
        o.padding = number("padding", 0.5, o.name);
        o.format = attr("format");
        o.file = templ(attr("file"), o.name);
        o.value = templ(attr("value"), o.name);
        o.keepAspect = flag("keepAspect", true, o.name);
        o.showText = flag("showText", true, o.name);
        // Only a text object has content. Others go through noChildren, so both branches leave the
        // reader on this object's end tag, which band's loop relies on.
        if (o.kind == ObjectKind::Text)
            o.text = templ(content(o.name), o.name);
        else
            noChildren(o.name);
        // A check box and a bar code have nothing to show without a value, so they fail at read
        // time rather than when preparing.
        if ((o.kind == ObjectKind::CheckBox || o.kind == ObjectKind::Barcode) && o.value.isEmpty())
            fail(QStringLiteral("a %1 needs a value")
                     .arg(o.kind == ObjectKind::CheckBox ? QStringLiteral("check box")
                                                         : QStringLiteral("bar code")),
                 o.name);
        return o;
    }

    // The words are matched exactly and case-sensitively, and the two parts are OR-ed into one
    // Alignment: align="right" valign="middle" gives AlignRight | AlignVCenter.
    Qt::Alignment alignment(const QString& object) {
        static const QHash<QString, Qt::Alignment> h = {{QStringLiteral("left"), Qt::AlignLeft},
                                                        {QStringLiteral("center"), Qt::AlignHCenter},
                                                        {QStringLiteral("right"), Qt::AlignRight}};
        static const QHash<QString, Qt::Alignment> v = {{QStringLiteral("top"), Qt::AlignTop},
                                                        {QStringLiteral("middle"), Qt::AlignVCenter},
                                                        {QStringLiteral("bottom"), Qt::AlignBottom}};
        const QString a = attr("align", QStringLiteral("left")), va = attr("valign", QStringLiteral("top"));
        if (!h.contains(a))
            fail(QStringLiteral("align is left, center or right, not '%1'").arg(a), object);
        if (!v.contains(va))
            fail(QStringLiteral("valign is top, middle or bottom, not '%1'").arg(va), object);
        return h.value(a) | v.value(va);
    }

    // The value is matched exactly; absent means none, and any other word fails.
    Stretch stretch(const QString& object) {
        const QString s = attr("stretch", QStringLiteral("none"));
        if (s == QLatin1String("none"))
            return Stretch::None;
        if (s == QLatin1String("fit"))
            return Stretch::Fit;
        if (s == QLatin1String("band"))
            return Stretch::Band;
        fail(QStringLiteral("stretch is none, fit or band, not '%1'").arg(s), object);
    }

    // "all", "none", or a list of left, top, right, bottom.
    Borders borders(const QString& object) {
        Borders b;
        b.width = number("borderWidth", 0.2, object);
        // Sides are split on spaces and may repeat or combine. "none" adds nothing, so "none left"
        // still sets left, while an absent or empty attribute gives no border.
        for (const QString& side : attr("border").split(u' ', Qt::SkipEmptyParts)) {
            if (side == QLatin1String("all"))
                b.left = b.top = b.right = b.bottom = true;
            else if (side == QLatin1String("left"))
                b.left = true;
            else if (side == QLatin1String("top"))
                b.top = true;
            else if (side == QLatin1String("right"))
                b.right = true;
            else if (side == QLatin1String("bottom"))
                b.bottom = true;
            else if (side != QLatin1String("none"))
                fail(QStringLiteral("unknown border '%1'").arg(side), object);
        }
        return b;
    }

    // ---- what only the whole file shows
    void check() {
        // Band names are compared without regard to case, both here and in the repeat count below;
        // the first band with a matching name is returned.
        auto find = [&](const QString& name) -> const Band* {
            for (const Band& b : def_.bands)
                if (b.name.compare(name, Qt::CaseInsensitive) == 0)
                    return &b;
            return nullptr;
        };
        auto isData = [](const Band* b) {
            return b && (b->kind == BandKind::MasterData || b->kind == BandKind::DetailData);
        };
        // Counts the once-only kinds as they are met, so a second Summary fails at that second
        // band's position.
        QHash<BandKind, int> once;
        for (const Band& b : def_.bands) {
            auto bandFail = [&](const QString& message) {
                throw ReportError(def_.fileName, b.name, b.line, b.column, message);
            };
            if (b.kind == BandKind::Title || b.kind == BandKind::PageHeader ||
                b.kind == BandKind::PageFooter || b.kind == BandKind::Summary) {
                if (++once[b.kind] > 1)
                    bandFail(QStringLiteral("a report has at most one band of this kind"));
            }
            // A master may itself be a detail band, so details can nest. The keys come both or
            // neither, and the dataset is required.
            if (b.kind == BandKind::DetailData) {
                if (!isData(find(b.master)))
                    bandFail(QStringLiteral("master '%1' is not a data band of this report").arg(b.master));
                if (b.dataSet.isEmpty())
                    bandFail(QStringLiteral("a detail band needs a dataset"));
                if (b.masterKey.isEmpty() != b.detailKey.isEmpty())
                    bandFail(QStringLiteral("masterKey and detailKey go together"));
            }
            // Header, footer and group header must point at a master or detail band, found by name
            // without regard to case.
            if (b.kind == BandKind::Header || b.kind == BandKind::Footer || b.kind == BandKind::GroupHeader) {
                if (!isData(find(b.forBand)))
                    bandFail(QStringLiteral("for='%1' is not a data band of this report").arg(b.forBand));
            }
            if (b.kind == BandKind::GroupFooter) {
                const Band* header = find(b.forBand);
                if (!header || header->kind != BandKind::GroupHeader)
                    bandFail(QStringLiteral("for='%1' is not a group header of this report").arg(b.forBand));
            }
            if (b.kind == BandKind::GroupHeader && b.condition.isEmpty())
                bandFail(QStringLiteral("a group header needs a condition"));
            // The count includes the band itself, so more than one means a repeat: "Items" and
            // "ITEMS" fail.
            int sameName = 0;
            for (const Band& other : def_.bands)
                sameName += other.name.compare(b.name, Qt::CaseInsensitive) == 0;
            if (sameName > 1)
                bandFail(QStringLiteral("two bands are named '%1'").arg(b.name));
        }
        // Query names are compared without regard to case, and the error points at the start tag
        // recorded in query.
        for (const QueryDef& q : def_.queries) {
            int sameName = 0;
            for (const QueryDef& other : def_.queries)
                sameName += other.name.compare(q.name, Qt::CaseInsensitive) == 0;
            if (sameName > 1)
                throw ReportError(def_.fileName, q.name, q.line, q.column,
                                  QStringLiteral("two queries are named '%1'").arg(q.name));
        }
    }

    QXmlStreamReader xml_;
    ReportDefinition def_;
};

} // namespace

// fileName is kept in the definition for messages and for resolving picture files.
ReportDefinition parseReport(const QByteArray& xml, const QString& fileName) {
    return Reader(xml, fileName).read();
}

// A file that cannot be opened is reported with the path as given and no position. A readable one
// is parsed with its absolute path, so picture files resolve against the report's folder whatever
// the working directory.
ReportDefinition readReportFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(path, {}, 0, 0,
                          QStringLiteral("the report file cannot be read: %1").arg(f.errorString()));
    return parseReport(f.readAll(), QFileInfo(path).absoluteFilePath());
}

} // namespace zelt::report
