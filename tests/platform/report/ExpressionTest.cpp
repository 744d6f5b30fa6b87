// The expression language of report fields, on tables of cases.

#include "ReportTestSupport.h"

#include "platform/report/Evaluator.h"

#include <QHash>

using namespace zelt::report;

namespace {

// Fields and variables from hashes; SUM and COUNT answer fixed values.
class Context : public EvalContext {
public:
    // Keys are stored upper-case and field() upper-cases its lookup, so "QHd.DocNo" and
    // "qhd.docno" find the same value.
    Context() {
        fields_ = {{QStringLiteral("QHD.DOCNO"), QStringLiteral("PO6901-0001")},
                   {QStringLiteral("QHD.TOTAL"), 1234.5},
                   {QStringLiteral("QHD.QTY"), qlonglong(3)},
                   {QStringLiteral("QHD.DOCDATE"), QDate(2026, 3, 7)},
                   {QStringLiteral("QHD.NOTE"), QVariant()},
                   {QStringLiteral("QHD.APPROVED"), QStringLiteral("Y")},
                   {QStringLiteral("QHD.NAME"), QStringLiteral("  บริษัท ทดสอบ  ")}};
        // Only TWICE is answered; twice(21) gives 42, so the name arrives here upper-cased. Any
        // other name returns nullopt, which leaves "Nope" to fail as an unknown function.
        userFunction = [](const QString& name, const QVariantList& args) -> std::optional<QVariant> {
            if (name == QLatin1String("TWICE"))
                return valueToNumber(args.value(0)) * 2;
            return std::nullopt;
        };
    }
    // A missing field throws, and FaultsGiveTheirPosition expects the message "has no field
    // 'Missing'".
    QVariant field(const QString& ds, const QString& f) override {
        const QString key = (ds + u'.' + f).toUpper();
        if (!fields_.contains(key))
            throw ExprError(0, QStringLiteral("data set '%1' has no field '%2'").arg(ds, f));
        return fields_.value(key);
    }
    // Only DOCNO is a variable, so a bare DocNo gives "O'Brien 1" while QHd.DocNo reads the field.
    // Any other bare name returns nullopt and fails as an unknown name.
    std::optional<QVariant> variable(const QString& name) override {
        if (name == QLatin1String("DOCNO"))
            return QStringLiteral("O'Brien 1");
        return std::nullopt;
    }
    // SUM gives 99.5 and any other aggregate gives 4.0, so SUM(QHd.Total) + COUNT() = 103.5.
    QVariant aggregate(const Node& call) override { return call.name == QLatin1String("SUM") ? 99.5 : 4.0; }
    int page() const override { return 2; }
    int totalPages() const override { return 5; }
    int line() const override { return 7; }
    // A fixed clock, so Date reads 31/01/2026 and Now formats to 14:05:09 on every run.
    QDateTime now() const override { return {QDate(2026, 1, 31), QTime(14, 5, 9)}; }

private:
    QHash<QString, QVariant> fields_;
};

// Each call builds a fresh Context and turns the result into text, the form the tables compare.
QString eval(const QString& text) {
    Context c;
    return valueToText(evaluate(parseExpression(text), c));
}

} // namespace

TEST(Expression, EvaluatesTheLanguage) {
    const struct {
        const char* expr;
        const char* expected;
    } cases[] = {
        // fields, variables, literals
        {"QHd.DocNo", "PO6901-0001"},
        {"qhd.docno", "PO6901-0001"},
        {"DocNo", "O'Brien 1"},
        {"'it''s'", "it's"},
        {"\"say \"\"hi\"\"\"", "say \"hi\""},
        {"QHd.Note", ""},
        // arithmetic and precedence
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"-QHd.Qty + 10", "7"},
        {"QHd.Total / 2", "617.25"},
        {"QHd.Note + 1", "1"},
        {"'12' * 2", "24"},
        // concatenation
        {"'No. ' + QHd.DocNo", "No. PO6901-0001"},
        {"QHd.Qty + ' pcs'", "3 pcs"},
        // comparisons and logic
        {"QHd.Total > 1000", "True"},
        {"QHd.Qty = '3'", "True"},
        {"QHd.Approved <> 'Y'", "False"},
        {"'abc' < 'abd'", "True"},
        {"QHd.DocDate >= Date", "True"},
        {"not (1 = 1) or 2 >= 2 and 'a' = 'a'", "True"},
        {"IF(QHd.Approved = 'Y', 'approved', 1 / 0)", "approved"},
        // functions
        {"FormatFloat('#,##0.00', QHd.Total)", "1,234.50"},
        {"FormatFloat('#,###.##;-#,###.##', 0)", ""},
        {"FormatDateTime('dd/mm/yyyy', QHd.DocDate)", "07/03/2026"},
        {"FormatDateTime('d/m/yy hh:nn:ss', Now)", "31/1/26 14:05:09"},
        {"FormatDateTime('Ť ŭ dd', Now)", "Ť ŭ 31"},
        {"Trim(QHd.Name)", "บริษัท ทดสอบ"},
        {"Copy('ABCDEF', 2, 3)", "BCD"},
        {"Copy('ABC', 5, 3)", ""},
        {"Copy('ABC', 2, 99999999999 * 99999999999)", "BC"},
        {"Copy('ABC', 0 - 99999999999 * 99999999999, 2)", "AB"},
        {"Copy('ABC', 99999999999 * 99999999999, 1)", ""},
        {"Length(Trim(QHd.Name))", "12"},
        {"UpperCase('usd') + LowerCase('X')", "USDx"},
        {"Date", "31/01/2026"},
        {"Page + '/' + TotalPages", "2/5"},
        {"Line", "7"},
        {"SUM(QHd.Total) + COUNT()", "103.5"},
        {"twice(21)", "42"},
        {"QHd.DocDate", "07/03/2026"},
    };
    // Traced: the null QHd.Note counts as 0 in "QHd.Note + 1", giving "1"; IF never evaluates its
    // untaken 1 / 0; and Copy with a count or start of 99999999999 squared, far past the text
    // length, still gives "BC", "AB" and "".
    for (const auto& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.expr)), QString::fromUtf8(c.expected)) << c.expr;
}

// Positions count characters from 1: in "1 # 2" the # is at 3, and in "1 +" the missing value is
// at 4, just past the end.
TEST(Expression, FaultsGiveTheirPosition) {
    const struct {
        const char* expr;
        int pos;
        const char* message;
    } cases[] = {
        {"1 +", 4, "value expected"},
        {"(1 + 2", 7, "')' expected"},
        {"'open", 1, "text not closed"},
        {"1 # 2", 3, "unexpected character '#'"},
        {"1 2", 3, "unexpected '2'"},
        {"QHd.Missing", 1, "has no field 'Missing'"},
        {"Qty + Nothing", 1, "unknown name 'QTY'"},
        {"1 + Nope(2)", 5, "unknown function 'NOPE'"},
        {"10 / (2 - 2)", 4, "division by zero"},
        {"'abc' * 2", 7, "'abc' is not a valid floating point value"},
        {"Copy('a', 1)", 1, "COPY takes 3 argument(s), not 2"},
        {"IF('maybe', 1, 2)", 4, "'maybe' is not a condition"},
    };
    for (const auto& c : cases) {
        try {
            eval(QString::fromUtf8(c.expr));
            ADD_FAILURE() << c.expr << " evaluated";
        } catch (const ExprError& e) {
            EXPECT_EQ(e.pos(), c.pos) << c.expr << ": " << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message)))
                << c.expr << ": " << e.message().toStdString();
        }
    }
}

// A report file may hold any text: an expression too deep to parse or to
// evaluate without running out of stack is a fault like any other.
TEST(Expression, TooDeepIsAFault) {
    // Five kinds of nesting: 5000 parentheses, 5000 minus signs, 5000 nots, a chain of 20000
    // additions, and 2000 nested calls. Each must end in an ExprError and not a stack overflow.
    const QString deep[] = {
        QString(5000, u'(') + u'1' + QString(5000, u')'),
        QString(5000, u'-') + u'1',
        QStringLiteral("not ").repeated(5000) + QStringLiteral("True"),
        QStringLiteral("1+").repeated(20000) + u'1',
        QStringLiteral("Trim(").repeated(2000) + u'1' + QString(2000, u')'),
    };
    for (const QString& text : deep) {
        try {
            eval(text);
            ADD_FAILURE() << text.left(10).toStdString() << "... evaluated";
        } catch (const ExprError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("expression nested too deeply"))
                << text.left(10).toStdString();
        }
    }
    // What a report really holds is far from the limits.
    EXPECT_EQ(eval(QString(60, u'(') + u'1' + QString(60, u')')), QStringLiteral("1"));
    // 501 ones added together give 501, so a chain of 500 additions stays within the limit that
    // 20000 crosses.
    EXPECT_EQ(eval(QStringLiteral("1+").repeated(500) + u'1'), QStringLiteral("501"));
}

TEST(Expression, TemplatesMixTextAndFields) {
    // Brackets hold expressions, "[[" writes a literal "[", and a "]" inside a quoted text does
    // not end the expression, so "['a]b']" yields a]b.
    const Template t = parseTemplate(QStringLiteral("No. [QHd.DocNo] [[draft] ['a]b']"));
    Context c;
    QString out;
    // A piece with a null expr is literal text; the others are evaluated against the same context.
    for (const Template::Piece& p : t.pieces)
        out += p.expr.isNull() ? p.literal : valueToText(evaluate(p.expr, c));
    EXPECT_EQ(out, QStringLiteral("No. PO6901-0001 [draft] a]b"));
    try {
        parseTemplate(QStringLiteral("Total [QHd.Total +]"));
        ADD_FAILURE() << "parsed";
    } catch (const ExprError& e) {
        EXPECT_EQ(e.pos(), 19); // the "]" where a value was expected, counted in the whole text
    }
}
