#pragma once

#include "platform/report/Expression.h"

#include <QColor>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVector>

namespace zelt::report {

// A report file as read (see docs/report-format.md). Lengths are in
// millimetres, font sizes in points.

enum class ObjectKind { Text, Line, Rect, Picture, CheckBox, Barcode };
// How a text object's height follows its text: fixed, grown to fit the text,
// or grown to the band's final height (cells of a table row).
enum class Stretch { None, Fit, Band };

struct Borders {
    bool left = false, top = false, right = false, bottom = false;
    double width = 0.2;
    bool any() const { return left || top || right || bottom; }
};

struct FontDef {
    QString family;  // empty: the report's font
    double size = 0; // 0: the report's size
    bool bold = false, italic = false, underline = false;
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    int line = 0, column = 0; // where the object starts in the file
    QRectF rect;              // relative to its band: x from the left margin, y from the band's top
    QColor color = Qt::black; // text and line colour
    QColor fill;              // invalid: not filled
    // text
    Template text;
    FontDef font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = true;
    Stretch stretch = Stretch::None;
    Borders borders;
    double padding = 0.5;
    QString format; // FormatFloat mask for the numbers of the text's fields
    // line (rect's top left to bottom right) and rectangle: the pen
    double penWidth = 0.2;
    // picture: from a file (a template, relative to the report's folder) or
    // from an expression giving the bytes of a picture or a file name
    Template file;
    Template value; // picture, check box ("Y" is checked), bar code
    bool keepAspect = true;
    // bar code
    bool showText = true;
};

enum class BandKind {
    Title,       // once, at the start
    PageHeader,  // top of every page
    MasterData,  // once per row of its data set (once when it has none)
    DetailData,  // per row of its data set that belongs to the master's current row
    Header,      // before the first row of a data band; again on each new page it runs over
    Footer,      // after the last row of a data band
    GroupHeader, // when the group's condition changes, before the row
    GroupFooter, // after the last row of a group
    Summary,     // once, at the end
    PageFooter,  // bottom of every page
};

struct Band {
    BandKind kind = BandKind::MasterData;
    QString name;
    int line = 0, column = 0;
    double height = 0;
    // data bands
    QString dataSet;              // empty: printed once
    QString master;               // detail: the name of its master band
    QString masterKey, detailKey; // detail: rows whose detailKey equals the master's masterKey
    bool main = false;            // the band whose rows CSV export writes
    bool newPageAfter = false;    // each row after the first starts a page (one document a page)
    // header, footer and group header: the data band they belong to; group
    // footer: its group header
    QString forBand;
    Template condition; // group header: a new group when its value changes
    QVector<ReportObject> objects;
};

struct QueryDef {
    QString name;
    QString sql;
    int line = 0, column = 0;
};

struct VariableDef {
    QString name;
    QString value; // the default, a text; the program's value replaces it
};

struct ReportDefinition {
    static constexpr int kVersion = 1;
    QString fileName; // for messages; also the folder that picture files are relative to
    int version = kVersion;
    QString title;
    QSizeF pageSize{210, 297}; // portrait width and height
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};
    QString fontFamily = QStringLiteral("Loma");
    double fontSize = 10;
    QVector<VariableDef> variables;
    QVector<QueryDef> queries;
    QVector<Band> bands;

    // The page as drawn: width and height after the orientation.
    QSizeF orientedSize() const {
        return orientation == QPageLayout::Landscape ? pageSize.transposed() : pageSize;
    }
};

// Reads a report file; ReportError naming the file, the element and its
// line and column (and the position in an expression) at the first fault.
ReportDefinition readReportFile(const QString& path);
ReportDefinition parseReport(const QByteArray& xml, const QString& fileName);

} // namespace zelt::report
