#pragma once

#include "platform/report/ReportDefinition.h"

#include <QFont>
#include <QImage>
#include <QStringList>

namespace zelt::report {

// What a prepared page holds: items placed in millimetres from the page's
// top left corner, texts already broken into lines. Preview, printing, PDF
// and pictures all draw these same items, so they show the same pages.
struct PreparedItem {
    enum class Kind { Text, Line, Rect, Image, CheckBox, Bars };
    Kind kind = Kind::Text;
    QRectF rect;
    QColor color = Qt::black;
    QColor fill;
    double penWidth = 0.2;
    // text
    QStringList lines;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    double lineHeight = 0;
    double padding = 0;
    Borders borders;
    // picture
    QImage image;
    // check box
    bool checked = false;
    // bar code: widths in modules, bar first, then space, bar, ...; the
    // text under the bars when shown
    QVector<int> bars;
    QString barText;
};

struct PreparedPage {
    QVector<PreparedItem> items;
};

struct PreparedReport {
    QString title;
    QSizeF pageSize; // as drawn, after the orientation, in millimetres
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QVector<PreparedPage> pages;
    // The texts of the main band's rows, for CSV export: one column per text
    // object, left to right, headed by the objects' names.
    QStringList csvHeader;
    QVector<QStringList> csvRows;
};

} // namespace zelt::report
