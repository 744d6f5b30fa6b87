#pragma once

#include "platform/report/Prepared.h"

#include <QByteArray>
#include <QImage>

class QPainter;

namespace zelt::report {

// Draws one prepared page (0-based) on a painter whose device has that
// resolution, the page's top left corner at the painter's origin. Preview,
// printer, PDF and pictures all draw through here.
void paintPage(QPainter& painter, const PreparedReport& report, int page, double dpiX, double dpiY);

// One page as a picture at that resolution, on white.
QImage renderPage(const PreparedReport& report, int page, double dpi);

// Every page into a PDF file, fonts embedded (subsets), so that its texts,
// Thai included, can be selected and searched. ReportError when the file
// cannot be written.
void exportPdf(const PreparedReport& report, const QString& path);

// The main band's rows as CSV (UTF-8 with a byte order mark, so that
// spreadsheet programs read Thai; fields quoted where they need it; CRLF).
QByteArray csvText(const PreparedReport& report);
// One field of a CSV line: quoted (quotes doubled) when it holds a comma, a
// quote or a line break.
QString csvField(const QString& text);
void exportCsv(const PreparedReport& report, const QString& path);

} // namespace zelt::report
