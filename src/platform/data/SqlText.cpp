#include "platform/data/SqlText.h"

#include <QHash>
#include <QRegularExpression>

namespace zelt::data {

namespace {
bool isNameStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
// Thai vowel and tone marks are combining marks: part of the name they follow.
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
}
// "IS NULL" or "IS NOT NULL" follows the placeholder that ends at `at`.
bool isNullTest(const QString& sql, qsizetype at) {
    static const QRegularExpression test(QStringLiteral("\\G\\s+IS\\s+(NOT\\s+)?NULL\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return test.match(sql, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
        .hasMatch();
}
} // namespace

ParsedSql parseNamedParams(const QString& sql, ParamStyle style) {
    ParsedSql out;
    // Case-folded name -> its number: names match as the parameter list
    // matches them (":ß" and ":SS" are two names, though both upper-case to "SS").
    QHash<QString, qsizetype> slotOf;
    out.positional.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Copy a quoted text or name whole; a doubled quote stays inside.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = qMin(j + 1, n);
            out.positional += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // The line break that ends the comment stays.
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            i = j < 0 ? n : j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            // A blank in its place keeps the words on either side apart.
            const qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = j < 0 ? n : j + 2;
            out.positional += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char(':')) {
            if (i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
                out.positional += QStringLiteral("::");
                i += 2;
                continue;
            }
            if (i + 1 < n && isNameStart(sql.at(i + 1))) {
                qsizetype j = i + 1;
                while (j < n && isNameChar(sql.at(j)))
                    ++j;
                const QString name = sql.mid(i + 1, j - i - 1);
                if (style == ParamStyle::QuestionMark) {
                    out.names << name;
                    out.positional += QLatin1Char('?');
                } else if (isNullTest(sql, j)) {
                    // The server types a parameter from its first use and
                    // cannot type one that is only tested for null: this use
                    // gets a slot of its own, as text, which any value is.
                    out.names << name;
                    out.positional += QStringLiteral("CAST($%1 AS text)").arg(out.names.size());
                } else {
                    qsizetype k = slotOf.value(name.toCaseFolded(), -1);
                    if (k < 0) {
                        out.names << name;
                        k = out.names.size();
                        slotOf.insert(name.toCaseFolded(), k);
                    }
                    out.positional += QLatin1Char('$') + QString::number(k);
                }
                i = j;
                continue;
            }
        }
        out.positional += c;
        ++i;
    }
    return out;
}

QStringList distinctParamNames(const QString& sql) {
    QStringList result;
    for (const QString& name : parseNamedParams(sql).names)
        if (!result.contains(name, Qt::CaseInsensitive))
            result << name;
    return result;
}

QStringList splitScript(const QStringList& lines) {
    QStringList statements;
    QString current;
    auto flush = [&] {
        if (!current.trimmed().isEmpty())
            statements << current.trimmed();
        current.clear();
    };
    for (const QString& line : lines) {
        if (line.trimmed() == QLatin1String("/")) {
            flush();
            continue;
        }
        current += line;
        current += QLatin1Char('\n');
    }
    flush();
    return statements;
}

} // namespace zelt::data
