#pragma once

// The engine that lays out a report's pages; used by Report::prepare.

#include "platform/report/Evaluator.h"
#include "platform/report/Prepared.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/TextLines.h"

#include <QHash>

#include <functional>
#include <unordered_map>

namespace zelt::data {
class DataSet;
}

namespace zelt::report {

class Engine : public EvalContext {
public:
    // Data sets and variables by upper-cased name.
    Engine(const ReportDefinition& def, QHash<QString, data::DataSet*> dataSets,
           QHash<QString, QVariant> variables, const QDateTime& now);

    // One pass over the data; totalPages is what TotalPages gives.
    PreparedReport run(int totalPages);

    QVariant field(const QString& dataSet, const QString& field) override;
    std::optional<QVariant> variable(const QString& upperName) override;
    QVariant aggregate(const Node& call) override;
    int page() const override { return page_; }
    int totalPages() const override { return totalPages_; }
    int line() const override { return line_; }
    QDateTime now() const override { return now_; }

private:
    struct Laid {
        double height = 0;
        QVector<PreparedItem> items;
        QStringList csv;
    };
    // A running SUM or COUNT: the data band it counts, and the band that
    // ends its scope (its total starts again after that band is printed).
    struct Aggregate {
        const Band* source = nullptr;
        BandKind scope = BandKind::Summary;
        const Band* owner = nullptr;
        double sum = 0;
        int count = 0;
    };

    // ---- structure
    void index();
    void indexAggregates(const Band& band);
    const Band* bandNamed(const QString& name) const;
    const Band* dataBandOf(const QString& dataSet) const;
    data::DataSet* dataSet(const QString& name, const Band* band) const;

    // ---- walking
    void startPage();
    void endPage();
    void printBand(const Band& band);
    void printDataBand(const Band& band);
    QVector<int> rowsOf(const Band& band);
    void accumulate(const Band& dataBand, bool pageScope);
    void resetAfter(const Band& band);

    // ---- laying out (Objects.cpp)
    Laid layOut(const Band& band);
    void layOutObject(const Band& band, const ReportObject& o, Laid& laid);
    QString text(const ReportObject& o, const Template& t, const QString& numberMask = {});
    QVariant value(const ReportObject& o, const Template& t);
    QImage picture(const ReportObject& o);
    [[noreturn]] void fail(const ReportObject& o, const QString& message, int exprPos = 0) const;
    [[noreturn]] void fail(const Band& b, const QString& message) const;
    QFont font(const FontDef& f) const;
    // The font of an object's texts, the width and wrap they are broken to,
    // and the start of their keys among the lines kept.
    struct TextStyle {
        QFont font;
        double width = 0;
        bool wrap = true;
        QString key;
    };
    const TextStyle& textStyle(const ReportObject& o, double width, bool wrap);
    const TextLines& linesOf(const QString& text, const TextStyle& style);

    const ReportDefinition& def_;
    QHash<QString, data::DataSet*> sets_;
    QHash<QString, QVariant> variables_;
    QDateTime now_;

    const Band* title_ = nullptr;
    const Band* pageHeader_ = nullptr;
    const Band* pageFooter_ = nullptr;
    const Band* summary_ = nullptr;
    const Band* main_ = nullptr;
    QVector<const Band*> masters_;
    QHash<const Band*, QVector<const Band*>> details_, headers_, footers_, groups_, groupFooters_;
    std::unordered_map<const Node*, Aggregate> aggregates_;
    QHash<QString, QImage> images_;
    // Texts broken into lines, kept across both passes of a report that
    // shows the page count: the second pass only changes the page texts.
    QHash<QString, TextLines> lines_;
    QHash<const ReportObject*, TextStyle> styles_;

    PreparedReport out_;
    int page_ = 0;
    int totalPages_ = 0;
    int line_ = 0;
    double y_ = 0;
    double bodyTop_ = 0;
    double bottom_ = 0;
    QVector<const Band*> runningHeaders_; // data headers reprinted on each new page
};

} // namespace zelt::report
