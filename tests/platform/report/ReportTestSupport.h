#pragma once

#include "platform/data/MemoryTable.h"
#include "platform/report/Output.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zelt::report::testing {

// A memory table with these fields and rows.
inline std::unique_ptr<data::MemoryTable> table(const QString& name,
                                                const QList<QPair<QString, data::ValueKind>>& fields,
                                                const QList<QVariantList>& rows) {
    auto t = std::make_unique<data::MemoryTable>(name);
    for (const auto& [field, kind] : fields)
        t->addField(field, kind);
    t->open();
    for (const QVariantList& row : rows) {
        t->append();
        for (int i = 0; i < row.size(); ++i)
            t->field(i).setValue(row[i]);
        t->post();
    }
    t->first();
    return t;
}

// A report from XML text; the bands and objects go inside <report>.
inline Report reportOf(const QString& body, const QString& pageAttributes = {}) {
    const QString xml =
        QStringLiteral("<report version=\"1\" title=\"Test\">\n<page size=\"A4\" %1/>\n%2\n</report>")
            .arg(pageAttributes, body);
    return Report(parseReport(xml.toUtf8(), QStringLiteral("test.xml")));
}

// The text of a PDF as poppler's pdftotext reads it, page by page (pages
// separated by form feeds), in the order the PDF holds it: what a search
// finds. (Laid out by position instead, poppler sorts some Thai marks after
// the next letter.)
inline QString pdfText(const PreparedReport& pages) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    exportPdf(pages, pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed (poppler-utils installed?): "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace zelt::report::testing
