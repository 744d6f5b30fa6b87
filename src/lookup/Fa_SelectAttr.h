#pragma once

#include "lookup/Fr_SearchAttrCode.h"
#include "lookup/ListSearchSql.h"

#include <QFrame>

namespace zelt::data {
class Query;
} // namespace zelt::data

namespace zelt::ui {
class DocGrid;
} // namespace zelt::ui

namespace zelt::lookup {

// The attribute ranges of a search: one row per attribute group, with a
// begin and an end code to be typed (upper-case letters and digits) or
// chosen from the group's codes (F5 or the button of the cell). Enter moves
// from the begin code to the end code and on to the next group's begin
// code; rows can be neither added nor deleted. The search that holds the
// frame reads the filled rows with Ranges.
class TFaSelectAttr : public QFrame {
    Q_OBJECT
public:
    ~TFaSelectAttr() override;

    // ---- components
    ui::DocGrid* DgSelectAttr;
    data::Query* QAttrGroup; // Id, Code, Description, BeginAttrCode, EndAttrCode; cached

    // Lists every group again with empty codes.
    void Reload();
    // The groups with their codes as typed so far (trimmed), in the order
    // listed; an editor still open is written first.
    QVector<AttrRange> Ranges();
    // Opens the code search of the current row's group; the chosen code
    // goes into the current cell (begin or end code).
    void SearchCode(const QString& field);
    // Titles of the three columns (the searches of other languages).
    void SetTitles(const QString& group, const QString& begin, const QString& end);

    static constexpr int kCodeSize = 20; // the size of an attribute code

protected:
    // The group column's title in Thai and for an English-speaking user.
    TFaSelectAttr(AttrOf of, const char* groupTitle, const char* englishTitle, QWidget* parent);
    // The statement's lines after the join, before the order (a filter).
    virtual QStringList GroupFilter() const { return {}; }
    virtual void BindGroupFilter() {}
    // Enter in the end code goes to the next group's begin code, or, when
    // set, to the same group's.
    bool StayOnRow = false;

private:
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void EnterGrid();

    AttrOf Of;
};

class TFaSelectProdAttr : public TFaSelectAttr {
    Q_OBJECT
public:
    explicit TFaSelectProdAttr(QWidget* parent = nullptr);

    ui::DocGrid* const DgSelectProdAttr = DgSelectAttr;
    data::Query* const QProdAttrGroup = QAttrGroup;
    // The product type whose groups are listed; a group without a type
    // counts as "P".
    QString ProductType = QStringLiteral("P");

protected:
    QStringList GroupFilter() const override;
    void BindGroupFilter() override;
};

class TFaSelectVendorAttr : public TFaSelectAttr {
    Q_OBJECT
public:
    explicit TFaSelectVendorAttr(QWidget* parent = nullptr);

    ui::DocGrid* const DgSelectVendorAttr = DgSelectAttr;
    data::Query* const QVenAttrGroup = QAttrGroup;
};

class TFaSelectCustomerAttr : public TFaSelectAttr {
    Q_OBJECT
public:
    explicit TFaSelectCustomerAttr(QWidget* parent = nullptr);

    ui::DocGrid* const DgSelectCustomerAttr = DgSelectAttr;
    data::Query* const QCusAttrGroup = QAttrGroup;
};

} // namespace zelt::lookup
