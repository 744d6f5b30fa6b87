// The program's report functions, called from a report's fields.

#include "printing/ReportFunctions.h"
#include "platform/data/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <gtest/gtest.h>

using namespace zelt;

namespace {

// The texts one report gives for these expressions, one text object each.
QStringList texts(const QStringList& expressions, printing::QuantityTexts quantities = {}) {
    // The dataset QHd has one row: Total is 1234.5 as a float and Decimals is "2" held as text.
    // This lets an expression pass a text field as the count of decimals.
    data::MemoryTable hd(QStringLiteral("QHd"));
    hd.addField(QStringLiteral("Total"), data::ValueKind::Float);
    hd.addField(QStringLiteral("Decimals"), data::ValueKind::Text);
    hd.open();
    hd.append();
    hd.setValue(QStringLiteral("Total"), 1234.5);
    hd.setValue(QStringLiteral("Decimals"), QStringLiteral("2"));
    hd.post();
    QString objects;
    // Each expression is HTML-escaped into a text object of its own, wrapped in brackets so the
    // report evaluates it. Escaping keeps quotes and ampersands in an expression from breaking the
    // XML.
    for (const QString& e : expressions)
        objects += QStringLiteral("<text width=\"190\" height=\"6\">[%1]</text>").arg(e.toHtmlEscaped());
    const QString xml =
        QStringLiteral(
            "<report version=\"1\"><band kind=\"masterData\" dataset=\"QHd\" height=\"6\">%1</band></report>")
            .arg(objects);
    report::Report r(report::parseReport(xml.toUtf8(), QStringLiteral("f.xml")));
    r.setDataSet(QStringLiteral("QHd"), &hd);
    // The functions are registered together with the quantity texts. When the texts are left
    // default, the quantity functions are not known, as the fault test below relies on.
    r.setUserFunction(printing::reportFunctions(std::move(quantities)));
    const report::PreparedReport pages = r.prepare();
    // The first CSV row of the prepared pages holds the objects' texts in the order the
    // expressions were given. If no row was produced, value(0) yields an empty list.
    return pages.csvRows.value(0);
}

} // namespace

TEST(ReportFunctions, AmountsInWordsAndQuantityTexts) {
    printing::QuantityTexts q;
    // The callbacks echo their arguments, so each result shows which callback ran and in what
    // order its arguments arrived. For example, OnHandQuantity(24, 7.9) reaches inUnits as unit 7
    // and quantity 24, so 7.9 arrives as the integer 7.
    q.inUnits = [](int unit, double qty) { return QStringLiteral("in %1 of unit %2").arg(qty).arg(unit); };
    q.part = [](int unit, int part, double qty) {
        return QStringLiteral("part %1 %2 %3").arg(part).arg(unit).arg(qty);
    };
    q.stockUnit = [](int unit, double qty) { return QStringLiteral("stock %1 %2").arg(unit).arg(qty); };
    // ONHANDQUANTITYLSUNIT(24, 7, 2) reaches part as part 2, unit 7 and quantity 24.
    // FRACSMALLBYSTOCK(1.5, 3) reaches stockUnit as unit 3 and quantity 1.5. The lower-case
    // tell_real_eng shows that function names match regardless of case.
    const QStringList got =
        texts({QStringLiteral("TELL_REAL_THAI(QHd.Total, QHd.Decimals)"),
               QStringLiteral("tell_real_eng(100, 2)"), QStringLiteral("TELL_REAL_THAI2(QHd.Total, 2)"),
               QStringLiteral("TELL_REAL_ENG2(100, 2)"), QStringLiteral("OnHandQuantity(24, 7.9)"),
               QStringLiteral("ONHANDQUANTITYLSUNIT(24, 7, 2)"), QStringLiteral("FRACSMALLBYSTOCK(1.5, 3)")},
              q);
    // The plain Thai form names the currency and its fractional unit. The "2" forms leave the
    // currency out. The English forms are upper case with two blanks between words, so "ONE
    // HUNDRED ONLY" without a currency word keeps three blanks before ONLY.
    const QStringList expected = {QStringLiteral("หนึ่งพันสองร้อยสามสิบสี่บาทห้าสิบสตางค์"),
                                  QStringLiteral("ONE  HUNDRED  BAHT  ONLY"),
                                  QStringLiteral("หนึ่งพันสองร้อยสามสิบสี่จุดห้าสิบ"),
                                  QStringLiteral("ONE  HUNDRED   ONLY"),
                                  QStringLiteral("in 24 of unit 7"),
                                  QStringLiteral("part 2 7 24"),
                                  QStringLiteral("stock 3 1.5")};
    EXPECT_EQ(got, expected);
}

TEST(ReportFunctions, FaultsNameTheObject) {
    const struct {
        const char* expr;
        const char* message;
    } cases[] = {
        {"TELL_REAL_THAI(1)", "TELL_REAL_THAI takes 2 arguments, not 1"},
        {"TELL_REAL_ENG('many', 2)", "'many' is not a valid floating point value"},
        {"ONHANDQUANTITY(1, 2)", "unknown function 'ONHANDQUANTITY'"}, // no quantity texts given
    };
    // Each faulty expression must throw ReportError when the report is prepared. The error carries
    // the position within the object's text and a message naming the fault. An expression that
    // prints anyway is a failure.
    for (const auto& c : cases) {
        try {
            texts({QString::fromUtf8(c.expr)});
            ADD_FAILURE() << c.expr;
        } catch (const report::ReportError& e) {
            EXPECT_EQ(e.exprPos(), 2) << e.text().toStdString(); // in the text "[...]"
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.text().toStdString();
        }
    }
}
