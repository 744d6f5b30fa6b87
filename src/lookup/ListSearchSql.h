#pragma once

#include "platform/data/Params.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace zelt::data {
class Query;
} // namespace zelt::data

namespace zelt::lookup {

// The statements of the list search dialogs, built from the program's fixed
// pieces; everything the user typed travels in the parameters.

// A statement and the values of its parameters.
struct BoundSql {
    QStringList sql;
    data::ParamList params;
};

// Closes the query and gives it the statement and its parameter values.
void applySql(data::Query& query, const BoundSql& statement);

// One row of an attribute range grid: the group and the codes typed from
// and to, each trimmed; an empty code is an open end.
struct AttrRange {
    QString groupCode;
    QString beginCode;
    QString endCode;
};

// Adds to the statement one condition per range with a begin or an end
// code: the row whose id (outerId, as the statement names it, "V.Id")
// has an attribute in the range, the attribute table (attrTable, with its
// id column idColumn: "VendorAttribute", "Vendor") holding each attribute
// as the group code followed by the attribute code. A range with both
// codes runs from the group code + begin code to the group code + end code;
// with only a begin code, from there to the last code of the group; with
// only an end code, from the first code of the group up to there. An open
// end never runs into the codes of the groups that sort after or before.
// An attribute is taken for the longest group code of the ranges it starts
// with ("COLORRED" is a colour, not "ORRED" of a group "COL"), so ranges
// lists every group, those without codes too. Table and column names must
// be plain names.
void addAttrRangeConditions(BoundSql& into, const QString& outerId, const QString& attrTable,
                            const QString& idColumn, const QVector<AttrRange>& ranges);

// The warehouses search: active ones only, all, ordinary warehouses only
// (locationMode 1) or locations only (2), the code or name containing the
// text; with userWarehouses the active ones granted to the user only.
BoundSql warehouseSearchSql(bool activeOnly, int locationMode, const QString& text, bool userWarehouses);

// The vendor search: code starting with, name containing, blocked vendors
// and import vendors shown or not, attribute ranges, by code or by name.
struct VendorFilter {
    QString code;
    QString name;
    bool showBlocked = false;
    bool seeImport = false;
    bool byName = false;
    QVector<AttrRange> attributes;
};
BoundSql vendorSearchSql(const VendorFilter& filter);

// The lot search's date conditions, in the order of its list. The last one
// puts no condition on the expiry date.
inline const QStringList kLotDateConditions{QStringLiteral("<="), QStringLiteral("="), QStringLiteral(">="),
                                            QStringLiteral("-")};
// The orders of the lot search, by the title clicked.
enum class LotOrder { Code, Description, ExpiredDate };
// Code and description starting with the texts; with a date condition
// (its position in kLotDateConditions), the lots whose expiry date
// compares so with the date, and every lot that never expires.
BoundSql lotSearchSql(const QString& code, const QString& description, int dateCondition, const QDate& date,
                      LotOrder order);

} // namespace zelt::lookup
