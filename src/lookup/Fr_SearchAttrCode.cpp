/*
 * Builds the code searches of the attribute groups of products, vendors and customers. attrTables
 * maps an AttrOf to its table names, and the shared TFrSearchAttrCode dialog uses the code table
 * and the group column to build its statement on each search. The three small subclasses only fix
 * the kind, the caption and the object name. The caller sets AttrGroupId before showing the
 * dialog. FormShow searches at once, BtSearchClick rebuilds the statement with the exact or the
 * contains condition, and after OK TakeResult copies the chosen row's Code into ChosenCode.
 */
#include "lookup/Fr_SearchAttrCode.h"

#include "lookup/SearchSql.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/ResultGrid.h"
#include "shell/Helpers.h"

#include <QCheckBox>
#include <QLineEdit>

namespace zelt::lookup {

// Customer leaves the switch and gets the customer tables below, as does any value the switch does
// not name.
AttrTables attrTables(AttrOf of) {
    switch (of) {
    case AttrOf::Product:
        return {QStringLiteral("ProdAttrGroup"), QStringLiteral("ProdAttrCode"),
                QStringLiteral("ProductAttribute"), QStringLiteral("Product")};
    case AttrOf::Vendor:
        return {QStringLiteral("VenAttrGroup"), QStringLiteral("VenAttrCode"),
                QStringLiteral("VendorAttribute"), QStringLiteral("Vendor")};
    case AttrOf::Customer:
        break;
    }
    return {QStringLiteral("CusAttrGroup"), QStringLiteral("CusAttrCode"),
            QStringLiteral("CustomerAttribute"), QStringLiteral("Customer")};
}

// Tables is set in the initializer list before the body runs, so every later statement uses the
// kind's tables. The grid shows Description before Code, at 320 and 120 pixels.
TFrSearchAttrCode::TFrSearchAttrCode(AttrOf of, const char* caption, QWidget* parent)
    : TFrListSearch(parent)
    , Tables(attrTables(of)) {
    setWindowTitle(QString::fromUtf8(caption));
    resize(520, 360);
    Description = new QLineEdit;
    Description->setObjectName(QStringLiteral("Description"));
    AddBox(QString::fromUtf8("รายละเอียด"), Description);
    CbFullWord = new QCheckBox(QString::fromUtf8("หาเต็มคำ"));
    CbFullWord->setObjectName(QStringLiteral("CbFullWord"));
    AddBox(QString(), CbFullWord);
    DSearch->setColumns({{QStringLiteral("Description"), QString::fromUtf8("รายละเอียด")},
                         {QStringLiteral("Code"), QString::fromUtf8("รหัส")}});
    DgSearch->setColumnWidths({320, 120});
}

// The base FormShow runs first; the search then runs at once, so the list appears before anything
// is typed.
void TFrSearchAttrCode::FormShow() {
    TFrListSearch::FormShow();
    Description->setFocus();
    BtSearchClick();
}

// The statement is rebuilt on each search because the Description condition changes. Ticked, it is
// an exact match against the text with trailing blanks trimmed. Unticked, it is a Like with the
// contains pattern and the escape clause, and Coalesce lets a null description compare as an empty
// one. For products the first two lines read "Select Id, Code, Description From ProdAttrCode" and
// "Where (ProdAttrGroup = :GroupId)".
void TFrSearchAttrCode::BtSearchClick() {
    QStringList sql{QStringLiteral("Select Id, Code, Description From %1").arg(Tables.codeTable),
                    QStringLiteral("Where (%1 = :GroupId)").arg(Tables.groupTable)};
    const bool fullWord = CbFullWord->isChecked();
    if (fullWord)
        sql << QStringLiteral("And (Description = :GetDesc)");
    else
        sql << QStringLiteral("And (Coalesce(Description,'') Like :GetDesc%1)").arg(kLikeEscape);
    sql << QStringLiteral("Order By Code");
    // The query is closed before its statement and parameters are replaced.
    QSearch->close();
    QSearch->sql() = sql;
    // An AttrGroupId left at 0 binds group 0.
    QSearch->setParam(QStringLiteral("GroupId"), AttrGroupId);
    QSearch->setParam(QStringLiteral("GetDesc"), fullWord ? QVariant(shell::TrimTrailing(Description->text()))
                                                          : QVariant(likeContains(Description->text())));
    RunSearch();
}

// Only the Code of the current row of QSearch is kept.
void TFrSearchAttrCode::TakeResult() {
    ChosenCode = QSearch->field(QStringLiteral("Code")).asString();
}

// Each kind's subclass passes only its kind and caption, and sets an object name that tells the
// three dialogs apart.
TFrSearchProdAttrCode::TFrSearchProdAttrCode(QWidget* parent)
    : TFrSearchAttrCode(AttrOf::Product, "ค้นหาคุณสมบัติสินค้า", parent) {
    setObjectName(QStringLiteral("FrSearchProdAttrCode"));
}

TFrSearchVenAttrCode::TFrSearchVenAttrCode(QWidget* parent)
    : TFrSearchAttrCode(AttrOf::Vendor, "ค้นหาคุณสมบัติเจ้าหนี้", parent) {
    setObjectName(QStringLiteral("FrSearchVenAttrCode"));
}

TFrSearchCusAttrCode::TFrSearchCusAttrCode(QWidget* parent)
    : TFrSearchAttrCode(AttrOf::Customer, "ค้นหาคุณสมบัติลูกค้า", parent) {
    setObjectName(QStringLiteral("FrSearchCusAttrCode"));
}

// Uses the same mapping as attrTables: Customer, and any value not named, gets the customer
// dialog. The caller owns the returned dialog.
std::unique_ptr<TFrSearchAttrCode> makeAttrCodeSearch(AttrOf of, QWidget* parent) {
    switch (of) {
    case AttrOf::Product:
        return std::make_unique<TFrSearchProdAttrCode>(parent);
    case AttrOf::Vendor:
        return std::make_unique<TFrSearchVenAttrCode>(parent);
    case AttrOf::Customer:
        break;
    }
    return std::make_unique<TFrSearchCusAttrCode>(parent);
}

} // namespace zelt::lookup
