// Reading report files: what a good file gives, and the faults of bad ones
// with the element and position they name.

#include "ReportTestSupport.h"

#include <QFile>

using namespace zelt::report;

// A full file read without fault; each check ties one attribute or element to the field it fills.
TEST(ReportParser, ReadsPageBandsObjectsAndQueries) {
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Order">
  <page size="A5" orientation="landscape" left="15" top="12" right="8" bottom="9" font="Garuda" fontSize="11"/>
  <variable name="DocNo">PO-1</variable>
  <query name="QHd">SELECT * FROM PoHd WHERE PoNo = :DocNo</query>
  <band kind="masterData" name="Header" dataset="QHd" height="20">
    <text name="No" x="1" y="2" width="30" height="5" bold="true" align="right" valign="middle" border="left bottom"
          stretch="fit" format="#,##0.00">No. [QHd.PoNo]</text>
    <line x="0" y="8" width="100" height="0" penWidth="0.5"/>
    <checkbox name="Ok" x="0" y="10" width="4" height="4" value="[QHd.Approved]"/>
  </band>
  <band kind="detailData" name="Lines" dataset="QDt" master="Header" masterKey="Id" detailKey="HdId" height="6"/>
  <band kind="groupHeader" name="ByKind" for="Lines" condition="[QDt.Kind]" height="5"/>
  <band kind="groupFooter" for="ByKind" height="5"/>
</report>)";
    const ReportDefinition def = parseReport(xml, QStringLiteral("order.xml"));
    // A5 is 148 by 210 mm, and landscape swaps the sides, giving 210 by 148.
    EXPECT_EQ(def.orientedSize(), QSizeF(210, 148));
    // The margins follow QMarginsF's order: left, top, right, bottom, taken from the attributes of
    // the same names.
    EXPECT_EQ(def.margins, QMarginsF(15, 12, 8, 9));
    EXPECT_EQ(def.fontFamily, QStringLiteral("Garuda"));
    ASSERT_EQ(def.queries.size(), 1);
    EXPECT_EQ(def.variables[0].value, QStringLiteral("PO-1"));
    ASSERT_EQ(def.bands.size(), 4);
    const ReportObject& no = def.bands[0].objects[0];
    // align and valign are read separately and combined into one set of Qt flags: right plus
    // middle gives AlignRight | AlignVCenter.
    EXPECT_EQ(no.align, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_TRUE(no.font.bold);
    EXPECT_TRUE(no.borders.left && no.borders.bottom && !no.borders.top);
    EXPECT_EQ(no.stretch, Stretch::Fit);
    // "No. [QHd.PoNo]" splits into the literal "No. " and the bracketed expression, so there are
    // two pieces.
    EXPECT_EQ(no.text.pieces.size(), 2);
    EXPECT_EQ(no.line, 8);
    EXPECT_EQ(def.bands[0].objects[2].kind, ObjectKind::CheckBox);
    EXPECT_EQ(def.bands[1].masterKey, QStringLiteral("Id"));
    // A band without a name is named after its kind and its 1-based place among the bands: the
    // fourth band, a groupFooter, becomes "groupFooter4".
    EXPECT_EQ(def.bands[3].name, QStringLiteral("groupFooter4"));
}

TEST(ReportParser, FaultsNameTheObjectAndPosition) {
    const struct {
        const char* body;
        const char* object;
        int line;
        int exprPos;
        const char* message;
    } cases[] = {
        {"<band kind=\"title\" height=\"10\">\n<text name=\"T\" width=\"20\">Sum [1 +* 2]</text></band>", "T",
         4, 9, "value expected"},
        {"<band kind=\"title\">\n<text name=\"T\" widht=\"20\">x</text></band>", "T", 4, 0,
         "unknown attribute 'widht'"},
        {"<band kind=\"title\">\n<text name=\"T\" width=\"2O\">x</text></band>", "T", 4, 0,
         "is not a length"},
        {"<band kind=\"title\">\n<text name=\"T\" width=\"nan\">x</text></band>", "T", 4, 0,
         "is not a length"},
        {"<band kind=\"title\" name=\"B\" height=\"inf\"/>", "B", 3, 0, "is not a length"},
        {"<band kind=\"title\">\n<text name=\"T\" align=\"justify\">x</text></band>", "T", 4, 0,
         "align is left"},
        {"<band kind=\"title\" name=\"B\">\n<circle/></band>", "B", 4, 0, "unknown object <circle>"},
        {"<band kind=\"sidebar\" name=\"S\"/>", "S", 3, 0, "unknown band kind 'sidebar'"},
        {"\n<band kind=\"detailData\" name=\"D\" dataset=\"Q\" master=\"Nowhere\"/>", "D", 4, 0,
         "master 'Nowhere' is not a data band"},
        {"<band kind=\"groupFooter\" name=\"G\" for=\"Lines\"/>", "G", 3, 0, "is not a group header"},
        {"<band kind=\"title\"/><band kind=\"title\" name=\"T2\"/>", "T2", 3, 0, "at most one band"},
        {"<band kind=\"title\">\n<barcode name=\"B\" x=\"1\"/></band>", "B", 4, 0,
         "a bar code needs a value"},
        {"<band kind=\"title\">\n<text name=\"T\">[open</text></band>", "T", 4, 1, "'[' not closed"},
        {"<band kind=\"title\">\n<text name=\"T\">x</band>", "T", 4, 0, "Opening and ending tag mismatch"},
        {"<query>SELECT 1</query>", "", 3, 0, "a query needs a name"},
    };
    // The body is wrapped in a version 1 report with an empty page element, so only the body can
    // be at fault.
    for (const auto& c : cases) {
        const QString xml =
            QStringLiteral("<report version=\"1\">\n<page/>\n%1\n</report>").arg(QString::fromUtf8(c.body));
        try {
            parseReport(xml.toUtf8(), QStringLiteral("bad.xml"));
            // Reaching this line means no ReportError was thrown; the loop goes on with the next
            // case.
            ADD_FAILURE() << c.body << ": read without fault";
        } catch (const ReportError& e) {
            EXPECT_EQ(e.file(), QStringLiteral("bad.xml"));
            // The full text of the error is printed when a check fails, so the wrong field can be
            // seen.
            EXPECT_EQ(e.object(), QString::fromUtf8(c.object)) << e.text().toStdString();
            EXPECT_EQ(e.line(), c.line) << e.text().toStdString();
            EXPECT_EQ(e.exprPos(), c.exprPos) << e.text().toStdString();
            // Checks only that the message contains the expected words. "Opening and ending tag
            // mismatch" and "Start tag expected" come from the XML reader itself.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.text().toStdString();
        }
    }
}

TEST(ReportParser, RefusesFilesOfAnotherKindOrANewerVersion) {
    const struct {
        const char* xml;
        const char* message;
    } cases[] = {
        {"<html/>", "<report> expected"},
        {"<report/>", "no valid version"},
        {"<report version=\"2\"/>", "version 2; this program reads version 1"},
        {"not xml at all", "Start tag expected"},
    };
    for (const auto& c : cases) {
        try {
            parseReport(QByteArray(c.xml), QStringLiteral("x.xml"));
            ADD_FAILURE() << c.xml;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.text().toStdString();
        }
    }
    // A path that cannot be opened still throws a ReportError, and that error names the path as
    // its file.
    try {
        Report::fromFile(QStringLiteral("/nonexistent/folder/r.xml"));
        ADD_FAILURE() << "a missing file was read";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.file(), QStringLiteral("/nonexistent/folder/r.xml"));
    }
}

// The example in the format's reference is a report this program reads.
TEST(ReportParser, TheReferenceExampleReads) {
    // ZELT_SOURCE_DIR is pasted to the literal, so the file is read from the source tree, not the
    // build directory.
    QFile doc(QStringLiteral(ZELT_SOURCE_DIR "/docs/report-format.md"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(doc.readAll());
    // 7 is the length of "```xml\n", so start is the first character after the opening fence.
    const qsizetype start = text.indexOf(QStringLiteral("```xml\n")) + 7;
    // Takes everything up to the next closing fence as the report's XML.
    const QString xml = text.mid(start, text.indexOf(QStringLiteral("```"), start) - start);
    const ReportDefinition def = parseReport(xml.toUtf8(), QStringLiteral("example.xml"));
    EXPECT_EQ(def.queries.size(), 2);
    EXPECT_EQ(def.bands.size(), 6);
}
