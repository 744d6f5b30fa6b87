#pragma once

#include <QString>
#include <QVector>

#include <optional>

namespace zelt::report {

// Code 128: the bar and space widths (in modules, a bar first) of the whole
// symbol from start to stop, check character included. Text of printable
// ASCII is written in code set B; a text of an even number of digits (4 or
// more) in code set C. Nothing for a text with other characters or empty.
std::optional<QVector<int>> code128(const QString& text);

} // namespace zelt::report
