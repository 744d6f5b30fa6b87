#pragma once

#include <QString>

#include <stdexcept>

namespace zelt::report {

// A report that cannot be read or prepared: a file that does not parse, an
// expression that does not evaluate, a query that is refused. It names the
// file, the object (band or object name, or query) and the position: the
// line and column in the file, and for an expression the character of the
// object's text or attribute where the fault is (1-based; 0 when the fault
// is not tied to one). Nothing is printed when a
// report fails, since preparing finishes before anything is drawn.
class ReportError : public std::runtime_error {
public:
    ReportError(const QString& file, const QString& object, int line, int column, const QString& message,
                int exprPos = 0);

    const QString& file() const { return file_; }
    const QString& object() const { return object_; }
    int line() const { return line_; }
    int column() const { return column_; }
    int exprPos() const { return exprPos_; }
    const QString& message() const { return message_; }
    // "file, object 'Name', line 3, column 7, expression position 5: message"
    const QString& text() const { return text_; }

private:
    QString file_, object_, message_, text_;
    int line_, column_, exprPos_;
};

// An expression that does not parse or evaluate, at a character of its text
// (1-based). The report engine adds the file and the object.
class ExprError : public std::runtime_error {
public:
    ExprError(int pos, const QString& message)
        : std::runtime_error(message.toStdString())
        , pos_(pos)
        , message_(message) {}
    int pos() const { return pos_; }
    const QString& message() const { return message_; }

private:
    int pos_;
    QString message_;
};

} // namespace zelt::report
