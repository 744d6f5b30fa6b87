#pragma once

#include <QFont>
#include <QStringList>

namespace zelt::report {

// A text broken into the lines it prints as, in a column of that width
// (millimetres). Qt's text layout shapes the text and finds the places to
// break: between words, which for Thai (written without blanks between
// words) come from the platform's Thai dictionary break. Line breaks in the
// text stay; without wrap only they break. Measured at the resolution of
// the PDF, so that every output shows the same lines.
struct TextLines {
    QStringList lines;
    double lineHeight = 0; // millimetres
    double height() const { return lineHeight * lines.size(); }
};

TextLines breakText(const QString& text, const QFont& font, double width, bool wrap);

// The resolution texts are measured at and PDF files are written at.
constexpr int kLayoutDpi = 1200;

} // namespace zelt::report
