// Reports laid out and written: master and detail rows, groups, totals,
// page numbers, Thai text wrapped at its words, and the PDF's text.

#include "ReportTestSupport.h"
#include "platform/report/PdfThai.h"
#include "platform/report/SaraAmFont.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>

#include <functional>
#include <tuple>

using namespace zelt::report;
using namespace zelt::report::testing;
using namespace Qt::StringLiterals;
using zelt::data::ValueKind;

namespace {

const QString kMemo =
    QStringLiteral("บริษัทขอให้ผู้ขายจัดส่งสินค้าตามใบสั่งซื้อนี้ภายในกำหนดเวลาที่ตกลงกันไว้ "
                   "หากสินค้าไม่ตรงตามรายละเอียดที่ระบุไว้ในใบสั่งซื้อ บริษัทขอสงวนสิทธิ์ในการคืนสินค้าและยกเลิกการสั่งซื้อทั้งหมด "
                   "ผู้ขายต้องแนบใบกำกับสินค้าและใบรับรองแหล่งกำเนิดสินค้ามาพร้อมกับการจัดส่งทุกครั้ง");

// Two orders, the second with an apostrophe in its vendor's name, and their
// lines in one table in no particular order.
struct OrderData {
    std::unique_ptr<zelt::data::MemoryTable> hd = table(
        QStringLiteral("QHd"),
        {{QStringLiteral("Id"), ValueKind::Int},
         {QStringLiteral("DocNo"), ValueKind::Text},
         {QStringLiteral("Vendor"), ValueKind::Text},
         {QStringLiteral("Memo"), ValueKind::Text},
         {QStringLiteral("Approved"), ValueKind::Text}},
        {{1, QStringLiteral("FRPO6901-0007"), QStringLiteral("Tokyo Parts Co."), kMemo, QStringLiteral("Y")},
         {2, QStringLiteral("FRPO6901-0008"), QStringLiteral("O'Neill Trading"), QStringLiteral("-"),
          QStringLiteral("N")}});
    std::unique_ptr<zelt::data::MemoryTable> dt =
        table(QStringLiteral("QDt"),
              {{QStringLiteral("HdId"), ValueKind::Int},
               {QStringLiteral("Kind"), ValueKind::Text},
               {QStringLiteral("Product"), ValueKind::Text},
               {QStringLiteral("Amount"), ValueKind::Float}},
              {{2, QStringLiteral("B"), QStringLiteral("Gasket 40mm"), 70.0},
               {1, QStringLiteral("A"), QStringLiteral("ตลับลูกปืน 6204"), 1000.0},
               {1, QStringLiteral("A"), QStringLiteral("Shaft seal"), 250.5},
               {1, QStringLiteral("B"), QStringLiteral("สายพานลำเลียง"), 4000.0}});
};

const QString kOrderReport = QStringLiteral(R"(
<band kind="title" height="12">
  <text width="190" height="8" size="16" bold="true" align="center">บริษัท เซลท์ อิมพอร์ต จำกัด</text>
</band>
<band kind="masterData" name="Header" dataset="QHd" height="20" newPageAfter="true">
  <text name="DocNo" width="90" height="6">Order No. [QHd.DocNo]</text>
  <text name="Vendor" x="95" width="90" height="6">Vendor: [QHd.Vendor]</text>
  <checkbox x="186" width="4" height="4" value="[QHd.Approved]"/>
  <text name="Memo" y="7" width="120" height="6" stretch="fit">[QHd.Memo]</text>
</band>
<band kind="header" for="Lines" height="6">
  <text width="10" height="6" border="all">#</text>
  <text x="10" width="100" height="6" border="all">รายการ</text>
  <text x="110" width="40" height="6" border="all" align="right">Amount</text>
</band>
<band kind="detailData" name="Lines" dataset="QDt" master="Header" masterKey="Id" detailKey="HdId" height="6">
  <text name="No" width="10" height="6" border="all" stretch="band">[Line]</text>
  <text name="Product" x="10" width="100" height="6" border="all" stretch="fit">[QDt.Product]</text>
  <text name="Amount" x="110" width="40" height="6" border="all" stretch="band" align="right" format="#,##0.00">[QDt.Amount]</text>
</band>
<band kind="groupHeader" name="ByKind" for="Lines" condition="[QDt.Kind]" height="5">
  <text width="100" height="5" italic="true">Kind [QDt.Kind]</text>
</band>
<band kind="groupFooter" for="ByKind" height="5">
  <text x="60" width="90" height="5" align="right">Kind [QDt.Kind]: [FormatFloat('#,##0.00', SUM(QDt.Amount))]</text>
</band>
<band kind="footer" for="Lines" height="7">
  <text x="60" width="90" height="6" align="right">Order total [FormatFloat('#,##0.00', SUM(QDt.Amount))]</text>
</band>
<band kind="summary" height="6">
  <text width="150" height="6">Orders [COUNT(Header)], all lines [FormatFloat('#,##0.00', SUM(QDt.Amount))]</text>
</band>
<band kind="pageFooter" height="6">
  <text width="190" height="6" align="center">Page [Page] of [TotalPages]</text>
</band>
)");

PreparedReport orders(OrderData& d) {
    Report r = reportOf(kOrderReport);
    r.setDataSet(QStringLiteral("QHd"), d.hd.get());
    r.setDataSet(QStringLiteral("qdt"), d.dt.get());
    return r.prepare();
}

// Text as a PDF search compares it: marks in their canonical order (a
// reader takes the marks above and below a letter in the order they were
// drawn), blanks and line breaks left out (a reader's guess of where a blank
// goes differs from reader to reader around Thai marks).
QString searchable(const QString& s) {
    return s.normalized(QString::NormalizationForm_C).remove(QRegularExpression(QStringLiteral("\\s")));
}

QString pageText(const PreparedPage& page) {
    QStringList texts;
    for (const PreparedItem& item : page.items)
        texts << item.lines.join(u' ');
    return texts.join(u'|');
}

} // namespace

TEST(ReportRender, MasterDetailGroupsAndTotalsInThePdf) {
    OrderData d;
    d.dt->setRecNo(2);
    const PreparedReport pages = orders(d);
    ASSERT_EQ(pages.pages.size(), 2); // one order a page
    EXPECT_EQ(d.dt->recNo(), 2);      // the program's data set is where it was

    const QString first = pageText(pages.pages[0]), second = pageText(pages.pages[1]);
    // Each order shows its own lines only, its groups and its own total.
    EXPECT_TRUE(first.contains(QStringLiteral("Kind A|1|ตลับลูกปืน 6204|1,000.00|2|Shaft seal|250.50|")))
        << first.toStdString();
    EXPECT_TRUE(
        first.contains(QStringLiteral("Kind A: 1,250.50|Kind B|3|สายพานลำเลียง|4,000.00|Kind B: 4,000.00")));
    EXPECT_TRUE(first.contains(QStringLiteral("Order total 5,250.50")));
    EXPECT_FALSE(first.contains(QStringLiteral("Gasket")));
    EXPECT_TRUE(second.contains(QStringLiteral("Vendor: O'Neill Trading")));
    EXPECT_TRUE(second.contains(QStringLiteral("Order total 70.00")));
    EXPECT_TRUE(second.contains(QStringLiteral("Orders 2, all lines 5,320.50")));
    EXPECT_FALSE(second.contains(QStringLiteral("บริษัท เซลท์"))); // the title is printed once

    // What a user finds in the PDF: searchable text, Thai with every tone
    // mark and vowel as typed ("จำกัด" with its SARA AM, which the shaper
    // draws as two glyphs).
    const QString pdf = pdfText(pages);
    const QStringList pdfPages = pdf.split(u'\f');
    ASSERT_GE(pdfPages.size(), 2);
    for (const char* s : {"Order No. FRPO6901-0007", "Order total 5,250.50", "Page 1 of 2"})
        EXPECT_TRUE(pdfPages[0].contains(QString::fromUtf8(s))) << s << "\n" << pdfPages[0].toStdString();
    for (const char* s : {"บริษัท เซลท์ อิมพอร์ต จำกัด", "ตลับลูกปืน 6204", "สายพานลำเลียง", "รายการ",
                          "ผู้ขายต้องแนบใบกำกับสินค้า", "บริษัทขอสงวนสิทธิ์"})
        EXPECT_TRUE(searchable(pdfPages[0]).contains(searchable(QString::fromUtf8(s))))
            << s << "\n"
            << pdfPages[0].toStdString();
    for (const char* s : {"FRPO6901-0008", "O'Neill Trading", "Gasket 40mm", "Page 2 of 2"})
        EXPECT_TRUE(pdfPages[1].contains(QString::fromUtf8(s))) << s << "\n" << pdfPages[1].toStdString();

    // The main band's rows for a spreadsheet.
    const QByteArray bytes = csvText(pages);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString csv = QString::fromUtf8(bytes.mid(3));
    EXPECT_TRUE(csv.startsWith(QStringLiteral("No,Product,Amount\r\n1,ตลับลูกปืน 6204,\"1,000.00\"\r\n")))
        << csv.toStdString();
    EXPECT_EQ(csv.count(QStringLiteral("\r\n")), 5);
}

TEST(ReportRender, ThaiMemoWrapsBetweenWords) {
    OrderData d;
    const PreparedReport pages = orders(d);
    const PreparedItem* memo = nullptr;
    for (const PreparedItem& item : pages.pages[0].items)
        if (item.lines.join(QString()).startsWith(QStringLiteral("บริษัทขอให้")))
            memo = &item;
    ASSERT_NE(memo, nullptr);
    ASSERT_GE(memo->lines.size(), 4);
    // The band grew with the memo: the lines' header comes below it.
    EXPECT_GE(memo->rect.height(), memo->lineHeight * memo->lines.size());

    // Every line ends where a Thai word ends, never inside one.
    QString joined;
    QVector<int> breaks;
    for (const QString& line : memo->lines) {
        joined += line;
        breaks << int(joined.size());
        joined += u' ';
    }
    const QString text = QString(kMemo).replace(u' ', QString());
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    QString sofar;
    for (qsizetype i = 0; i + 1 < memo->lines.size(); ++i) {
        sofar += QString(memo->lines[i]).remove(u' ');
        words.setPosition(sofar.size());
        EXPECT_TRUE(words.isAtBoundary())
            << "line " << i << " ends inside a word: " << memo->lines[i].toStdString();
    }
    EXPECT_EQ(QString(memo->lines.join(QString())).remove(u' '), text);

    if (qEnvironmentVariableIsSet("ZELT_REPORT_PNG"))
        renderPage(pages, 0, 150).save(qEnvironmentVariable("ZELT_REPORT_PNG"));
}

// SARA AM reads back as typed in each Thai font the setup installs, upright,
// bold and slanted, whether NIKHAHIT sits with SARA AA ("จำ", "ค่ำ" with its
// tone mark between) or the font moves it over the letter ("น้ำ" in Loma),
// in lines aligned each way.
TEST(ReportRender, SaraAmReadsBackAsTypedInThePdf) {
    const QStringList words = {u"จำกัด"_s, u"ค่ำ"_s, u"น้ำมัน"_s, u"ปำ"_s, u"สำนักงาน"_s, u"ตัวอย่าง"_s};
    QString body = QStringLiteral("<band kind=\"title\" height=\"80\">\n");
    const QStringList faces = {u"font=\"Loma\""_s,
                               u"font=\"Garuda\" bold=\"true\""_s,
                               u"font=\"Norasi\" italic=\"true\""_s,
                               u"font=\"Sawasdee\""_s,
                               u"font=\"Tlwg Typist\""_s,
                               u"font=\"Loma\" bold=\"true\" italic=\"true\" underline=\"true\""_s};
    const QStringList aligns = {u"left"_s, u"center"_s, u"right"_s};
    for (qsizetype i = 0; i < faces.size(); ++i)
        body += QStringLiteral("<text y=\"%1\" width=\"190\" height=\"8\" %2 align=\"%3\">%4 Total</text>\n")
                    .arg(i * 10)
                    .arg(faces[i], aligns[i % aligns.size()], words.join(u' '));
    body += QStringLiteral("</band>");
    const PreparedReport pages = reportOf(body).prepare();
    if (qEnvironmentVariableIsSet("ZELT_REPORT_PDF"))
        exportPdf(pages, qEnvironmentVariable("ZELT_REPORT_PDF"));
    const QString pdf = pdfText(pages);
    for (const QString& line : pdf.split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.contains(u"Total"_s))
            continue;
        for (const QString& w : words)
            EXPECT_TRUE(searchable(line).contains(searchable(w)))
                << w.toStdString() << " in " << line.toStdString();
    }
    EXPECT_EQ(pdf.count(u"Total"_s), faces.size());
}

namespace {

// The PDF's page as poppler draws it, at 100 dots an inch, in grey.
QImage pdfPicture(const std::function<void(QPainter&)>& draw) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"p.pdf"_s);
    {
        QPdfWriter writer(pdf);
        writer.setResolution(1200);
        QPainter painter(&writer);
        draw(painter);
    }
    QProcess p;
    p.start(u"pdftoppm"_s, {u"-r"_s, u"100"_s, u"-gray"_s, u"-singlefile"_s, pdf, dir.filePath(u"p"_s)});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        ADD_FAILURE() << "pdftoppm failed: " << p.readAllStandardError().toStdString();
    return QImage(dir.filePath(u"p.pgm"_s));
}

} // namespace

// A line with SARA AM looks in the PDF as QPainter draws it: the glyphs drawn
// to read back as typed are the shaper's, in its places, upright, bold and
// slanted.
TEST(ReportRender, SaraAmLooksAsShapedInThePdf) {
    const QString text = u"น้ำมันเกียร์ จำกัด ค่ำ ปำ ถ้ำ Total 12.50"_s;
    for (const auto& [family, bold, italic] : {std::tuple{"Loma", false, false},
                                               {"Garuda", true, false},
                                               {"Norasi", false, true},
                                               {"Sawasdee", false, false},
                                               {"Tlwg Typist", false, false},
                                               {"Noto Sans Thai", false, false}}) {
        QFont font(QString::fromLatin1(family), 14);
        font.setBold(bold);
        font.setItalic(italic);
        const QRectF rect(600, 600, 8000, 400);
        const auto draw = [&](bool ours) {
            return pdfPicture([&](QPainter& painter) {
                painter.setFont(font);
                SaraAmFonts fonts;
                if (ours)
                    drawTextLine(painter, rect, Qt::AlignLeft, text, fonts);
                else
                    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
            });
        };
        const QImage shaped = draw(false);
        const QImage ours = draw(true);
        ASSERT_FALSE(shaped.isNull());
        ASSERT_EQ(shaped.size(), ours.size());
        int inked = 0;
        int apart = 0;
        for (int y = 0; y < shaped.height(); ++y)
            for (int x = 0; x < shaped.width(); ++x) {
                const int a = qGray(shaped.pixel(x, y));
                inked += a < 128;
                apart += std::abs(a - qGray(ours.pixel(x, y))) > 64;
            }
        EXPECT_GT(inked, 500) << family;
        EXPECT_LE(apart, inked / 100) << family << ": " << apart << " of " << inked << " dots differ";
    }
}
