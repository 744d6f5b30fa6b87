/*
 * Implements the small master searches on top of TFrSearch. Each constructor sets an object name,
 * a caption, a fixed statement with named parameters, the grid columns and ReturnField. Each
 * FormShow captions Label3 in Thai or English and calls the base, and most then search at once.
 * Each BtSearchClick binds its parameters from its inputs and from the search text Code, then
 * calls the base BtSearchClick, which runs the query. Each Like clause has the escape clause
 * kLikeEscape appended to it.
 */
#include "lookup/Fr_SearchMasters.h"

#include "lookup/SearchSql.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/ResultGrid.h"

#include <QLabel>
#include <QLineEdit>

namespace zelt::lookup {

namespace {

// Reads a UTF-8 literal; the Thai captions go through it.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// Thai captions keep the label's font, while English ones also drop it to 8 points. Nothing resets
// that size, so a label once captioned in English stays small.
void setSearchLabel(QLabel& label, const QString& thai, const QString& english, bool englishCaptions) {
    if (!englishCaptions) {
        label.setText(thai);
        return;
    }
    label.setText(english);
    QFont f = label.font();
    f.setPointSize(8);
    label.setFont(f);
}

// ----------------------------------------------------------------- Misc

TFrSearchMisc::TFrSearchMisc(QWidget* parent)
    : TFrSearch(parent) {
    setObjectName(QStringLiteral("FrSearchMisc"));
    Label3->setText(s("รายละเอียด"));
    // The pattern from the box Code is matched against Description, and GroupCode limits the rows
    // to one group of Misc.
    QSearch->setSql(QStringLiteral("Select Id,GroupCode,Code,Description From Misc\n"
                                   "Where (GroupCode = :GetGroup) And (Description Like :GetCode%1)\n"
                                   "Order By Description")
                        .arg(kLikeEscape));
    DSearch->setColumns(
        {{QStringLiteral("Description"), s("รายละเอียด"), true}, {QStringLiteral("Code"), s("รหัส"), true}});
    DgSearch->setColumnWidths({380, 120});
    ReturnField = QStringLiteral("Code");
}

void TFrSearchMisc::FormShow() {
    // Label3 is captioned before the base FormShow, and then the search runs with whatever Code
    // holds.
    setSearchLabel(*Label3, s("รายละเอียด"), QStringLiteral("Description"), EnglishCaptions());
    TFrSearch::FormShow();
    BtSearchClick();
}

void TFrSearchMisc::BtSearchClick() {
    // The parameters are bound before the base call, since the base runs the query with them.
    QSearch->setParam(QStringLiteral("GetGroup"), GroupCode);
    QSearch->setParam(QStringLiteral("GetCode"), likeContains(Code->text()));
    TFrSearch::BtSearchClick();
}

// ------------------------------------------------------- foreign vendors

TFrSearchFrVendor::TFrSearchFrVendor(QWidget* parent)
    : TFrSearch(parent) {
    setObjectName(QStringLiteral("FrSearchFrVendor"));
    setWindowTitle(s("ค้นหาเจ้าหนี้ต่างประเทศ"));
    Label3->setText(s("ชื่อ"));
    // Country and currency are both Misc descriptions reached by id. The Left Join keeps a vendor
    // whose country or currency is unset, with a null in that column.
    QSearch->setSql(QStringLiteral("Select V.Id, V.Name, V.Code, N.Description As Country, "
                                   "M.Description As Currency\n"
                                   "From FrVendor V\n"
                                   "Left Join Misc N On (N.Id = V.Country)\n"
                                   "Left Join Misc M On (M.Id = V.Currency)\n"
                                   "Where (V.Name Like :GetCode%1)\n"
                                   "Order By V.Name")
                        .arg(kLikeEscape));
    DSearch->setColumns({{QStringLiteral("Name"), s("ชื่อ"), true},
                         {QStringLiteral("Code"), s("รหัส"), true},
                         {QStringLiteral("Country"), s("ประเทศ"), true},
                         {QStringLiteral("Currency"), s("สกุลเงิน"), true}});
    DgSearch->setColumnWidths({230, 90, 90, 80});
    ReturnField = QStringLiteral("Code");
}

// This one does not run BtSearchClick when shown.
void TFrSearchFrVendor::FormShow() {
    setSearchLabel(*Label3, s("ชื่อ"), QStringLiteral("Name"), EnglishCaptions());
    TFrSearch::FormShow();
}

void TFrSearchFrVendor::BtSearchClick() {
    QSearch->setParam(QStringLiteral("GetCode"), likeContains(Code->text()));
    TFrSearch::BtSearchClick();
}

// ------------------------------------------------------------ petty cash

TFrSearchPrettyCash::TFrSearchPrettyCash(QWidget* parent)
    : TFrSearch(parent) {
    setObjectName(QStringLiteral("FrSearchPrettyCash"));
    setWindowTitle(s("ค้นหารหัสเงินสดย่อย/เงินทดรงจ่าย"));
    Label3->setText(s("รายละเอียด"));
    // The statement and its parameter name are lower case. The value still comes from the box Code
    // and is matched against the description.
    QSearch->setSql(QStringLiteral("select code,description from prettycash\n"
                                   "where description like :getdesc%1\n"
                                   "order by code")
                        .arg(kLikeEscape));
    DSearch->setColumns(
        {{QStringLiteral("Code"), s("รหัส"), true}, {QStringLiteral("Description"), s("รายละเอียด"), true}});
    DgSearch->setColumnWidths({120, 380});
    ReturnField = QStringLiteral("CODE");
}

void TFrSearchPrettyCash::FormShow() {
    setSearchLabel(*Label3, s("รายละเอียด"), QStringLiteral("Description"), EnglishCaptions());
    TFrSearch::FormShow();
    BtSearchClick();
}

void TFrSearchPrettyCash::BtSearchClick() {
    QSearch->setParam(QStringLiteral("getdesc"), likeContains(Code->text()));
    TFrSearch::BtSearchClick();
}

// ------------------------------------------------------------- employees

TFrSearchEmployee::TFrSearchEmployee(QWidget* parent)
    : TFrSearch(parent) {
    setObjectName(QStringLiteral("FrSearchEmployee"));
    setWindowTitle(s("ค้นหารายชื่อพนักงาน"));
    Label3->setText(s("ชื่อ"));
    // Only rows with Status 'Y' are listed; the text matches Name with a contains pattern, and
    // rows are ordered by Code.
    QSearch->setSql(QStringLiteral("Select Id, Code, Name From Employee\n"
                                   "Where (Status = 'Y') And (Name Like :GetCode%1)\n"
                                   "Order By Code")
                        .arg(kLikeEscape));
    DSearch->setColumns({{QStringLiteral("Code"), s("รหัส"), true}, {QStringLiteral("Name"), s("ชื่อ"), true}});
    DgSearch->setColumnWidths({120, 380});
    ReturnField = QStringLiteral("CODE");
}

void TFrSearchEmployee::FormShow() {
    setSearchLabel(*Label3, s("ชื่อ"), QStringLiteral("Name"), EnglishCaptions());
    TFrSearch::FormShow();
    BtSearchClick();
}

void TFrSearchEmployee::BtSearchClick() {
    QSearch->setParam(QStringLiteral("GetCode"), likeContains(Code->text()));
    TFrSearch::BtSearchClick();
}

// --------------------------------------------------------- project items

TFrSearchProjectItemHd::TFrSearchProjectItemHd(QWidget* parent)
    : TFrSearch(parent) {
    setObjectName(QStringLiteral("FrSearchProjectItemHd"));
    setWindowTitle(s("ค้นหารหัสงาน"));
    // GetCode appears twice, so one text matches either the code or the description. pid limits
    // the rows to ProjectId, which is 0 until the caller sets it.
    QSearch->setSql(QStringLiteral("select id,code,description from projectitemhd\n"
                                   "where (project = :pid) and ((code like :GetCode%1) "
                                   "or (description like :GetCode%1))\n"
                                   "order by code")
                        .arg(kLikeEscape));
    DSearch->setColumns({{QStringLiteral("Code"), s("รหัสงาน"), true},
                         {QStringLiteral("Description"), s("คำอธิบาย/รายละเอียดงาน"), true}});
    DgSearch->setColumnWidths({120, 380});
    ReturnField = QStringLiteral("Code");
}

void TFrSearchProjectItemHd::FormShow() {
    setSearchLabel(*Label3, s("รหัส"), QStringLiteral("Code"), EnglishCaptions());
    TFrSearch::FormShow();
    BtSearchClick();
}

void TFrSearchProjectItemHd::BtSearchClick() {
    QSearch->setParam(QStringLiteral("pid"), ProjectId);
    QSearch->setParam(QStringLiteral("GetCode"), likeContains(Code->text()));
    TFrSearch::BtSearchClick();
}

// ------------------------------------------------------------- processes

TFrSearchProcess::TFrSearchProcess(QWidget* parent)
    : TFrSearch(parent) {
    setObjectName(QStringLiteral("FrSearchProcess"));
    setWindowTitle(s("ค้นหารหัส Process"));
    // The subquery keeps only the processes used by a line of the work order numbered WorkOrderNo.
    // The outer query takes them from Misc group PROCESS and matches the text against the code or
    // the description.
    QSearch->setSql(QStringLiteral("Select M.Id, M.Code, M.Description From Misc M\n"
                                   "Where (M.GroupCode = 'PROCESS') And M.Id In (Select D.Process "
                                   "From WorkOrderDt D Join WorkOrderHd W On (W.Id = D.WorkOrderHd) "
                                   "Where W.WorkOrderNo = :WorkOrderNo)\n"
                                   "And ((M.Code Like :GetCode%1) Or (M.Description Like :GetCode%1))\n"
                                   "Order By M.Code")
                        .arg(kLikeEscape));
    DSearch->setColumns({{QStringLiteral("Code"), s("รหัส"), true},
                         {QStringLiteral("Description"), s("คำอธิบาย/รายละเอียด"), true}});
    DgSearch->setColumnWidths({120, 380});
    ReturnField = QStringLiteral("Code");
}

void TFrSearchProcess::FormShow() {
    setSearchLabel(*Label3, s("รหัส"), QStringLiteral("Code"), EnglishCaptions());
    TFrSearch::FormShow();
    BtSearchClick();
}

void TFrSearchProcess::BtSearchClick() {
    QSearch->setParam(QStringLiteral("WorkOrderNo"), WorkOrderNo);
    QSearch->setParam(QStringLiteral("GetCode"), likeContains(Code->text()));
    TFrSearch::BtSearchClick();
}

// ------------------------------------------------------------ memo texts

TFrSearchProdMemo::TFrSearchProdMemo(QWidget* parent)
    : TFrSearch(parent) {
    setObjectName(QStringLiteral("FrSearchProdMemo"));
    setWindowTitle(s("ค้นหาคำอธิบายสินค้า"));
    // A blank search text lists every memo: the prefix pattern is then "%".
    QSearch->setSql(QStringLiteral("Select Id, Code, MemoLine From ProductMemo\n"
                                   "Where (Code Like :GetCode%1)\n"
                                   "Order By Code")
                        .arg(kLikeEscape));
    // The grid shows the start of a text; the choice hands back all of it,
    // since the line's memo takes any length.
    DSearch->setColumns({{QStringLiteral("Code"), s("รหัส"), true},
                         {QStringLiteral("MemoLine"), s("คำอธิบาย"), true,
                          [](const QVariant& v) { return data::variantToString(v).left(255); }}});
    DgSearch->setColumnWidths({120, 380});
    ReturnField = QStringLiteral("MemoLine");
}

// Like the foreign-vendor search, it does not search when shown.
void TFrSearchProdMemo::FormShow() {
    setSearchLabel(*Label3, s("รหัส"), QStringLiteral("Code"), EnglishCaptions());
    TFrSearch::FormShow();
}

void TFrSearchProdMemo::BtSearchClick() {
    // The trimmed text is used as a code prefix, while the other dialogs here use likeContains.
    QSearch->setParam(QStringLiteral("GetCode"), likePrefix(Code->text().trimmed()));
    TFrSearch::BtSearchClick();
}

} // namespace zelt::lookup
