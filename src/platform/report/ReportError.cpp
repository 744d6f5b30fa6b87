/*
 * Builds the text of a ReportError. The parts of the position that are known are joined with
 * commas, ahead of the message. The same text becomes both what() and text(), so a caller that
 * only catches std::exception still sees the file and the position.
 */
#include "platform/report/ReportError.h"

#include <QStringList>

namespace zelt::report {

namespace {

QString describe(const QString& file, const QString& object, int line, int column, int exprPos,
                 const QString& message) {
    QStringList where;
    where << (file.isEmpty() ? QStringLiteral("(report)") : file);
    if (!object.isEmpty())
        where << QStringLiteral("object '%1'").arg(object);
    if (line > 0)
        where << QStringLiteral("line %1").arg(line);
    if (column > 0)
        where << QStringLiteral("column %1").arg(column);
    if (exprPos > 0)
        where << QStringLiteral("expression position %1").arg(exprPos);
    return where.join(QStringLiteral(", ")) + QStringLiteral(": ") + message;
}

} // namespace

ReportError::ReportError(const QString& file, const QString& object, int line, int column,
                         const QString& message, int exprPos)
    : std::runtime_error(describe(file, object, line, column, exprPos, message).toStdString())
    , file_(file)
    , object_(object)
    , message_(message)
    , text_(describe(file, object, line, column, exprPos, message))
    , line_(line)
    , column_(column)
    , exprPos_(exprPos) {}

} // namespace zelt::report
