#pragma once

#include <QProxyStyle>

namespace zelt::ui {

// The program's look: the platform's style, with the frames of entries and
// group boxes drawn once for their size and look and copied after that. A
// form shows a document by setting the text of every entry, and each entry
// then draws its frame again (a rounded, smoothed outline that costs more
// than the text in it), with the frame of the box it sits in behind it.
class EntryStyle : public QProxyStyle {
public:
    explicit EntryStyle(const QString& baseKey);
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// Makes the application's style an EntryStyle over the style it has, once;
// the program does it as it starts.
void useEntryStyle();

} // namespace zelt::ui
