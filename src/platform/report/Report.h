#pragma once

#include "platform/report/Evaluator.h"
#include "platform/report/Prepared.h"
#include "platform/report/ReportDefinition.h"

#include <QHash>
#include <QPointer>

namespace zelt::data {
class Database;
class DataSet;
} // namespace zelt::data

namespace zelt::report {

// A report ready to run: its file, the values of its variables, the data
// sets the program hands in and the connection its own queries run on.
//
//   Report r = Report::fromFile(path);
//   r.setVariable("DocNo", docNo);        // a value, never expression text
//   r.setDataSet("CostTable", &costTable);
//   r.setDatabase(&db);
//   PreparedReport pages = r.prepare();    // ReportError: nothing is drawn
//   exportPdf(pages, "out.pdf");
class Report {
public:
    explicit Report(ReportDefinition definition);
    static Report fromFile(const QString& path);

    const ReportDefinition& definition() const { return def_; }

    // Variables are values: a text with an apostrophe is that text. Names
    // are compared without regard to case. A value set here replaces the
    // file's default.
    void setVariable(const QString& name, const QVariant& value);
    QVariant variable(const QString& name) const;
    // A data set of the program, read by name ("CostTable.Quantity"); it
    // stays the caller's. Its current row is put back after preparing.
    void setDataSet(const QString& name, data::DataSet* dataSet);
    // The connection the report's own queries run on; their parameters are
    // bound from the variables of the same names.
    void setDatabase(data::Database* db) { db_ = db; }
    void setUserFunction(UserFunction function) { userFunction_ = std::move(function); }
    // The time Date and Now give (the clock's when not set).
    void setNow(const QDateTime& now) { now_ = now; }

    // Runs the queries and lays out every page, twice when the report shows
    // the page count. A ReportError names the file, the object and the
    // position of the first fault.
    PreparedReport prepare();

private:
    ReportDefinition def_;
    QHash<QString, QVariant> variables_; // by upper-cased name
    QHash<QString, QPointer<data::DataSet>> dataSets_;
    data::Database* db_ = nullptr;
    UserFunction userFunction_;
    QDateTime now_;
};

// Why a query is not one SELECT statement; empty when it is. A report may
// read the company's data but never change it: one statement (a closing ";"
// allowed), starting with SELECT, without INTO (which would create a table).
QString selectOnlyFault(const QString& sql);

} // namespace zelt::report
