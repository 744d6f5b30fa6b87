/*
 * Searches salesmen and returns the chosen code. BtSearchClick rewrites the whole SQL on each
 * search so that the Order By follows SortColumn. The code is matched by prefix, while name and
 * surname are matched by contains. DgSearchTitleClick only picks the column and searches again.
 */
#include "lookup/F_SearchSalesman.h"

#include "lookup/SearchSql.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/ResultGrid.h"

#include <QLineEdit>

namespace zelt::lookup {

namespace {

// The order of each list column, in the list's order.
const char* const kOrders[] = {"S.Name", "S.Surname", "S.Code", "M.Description"};

} // namespace

TF_SearchSalesman::TF_SearchSalesman(QWidget* parent)
    : TFrListSearch(parent) {
    setObjectName(QStringLiteral("F_SearchSalesman"));
    setWindowTitle(QString::fromUtf8("ค้นหาพนักงานขาย"));
    resize(600, 400);
    Code = new QLineEdit;
    Code->setObjectName(QStringLiteral("Code"));
    Code->setValidator(new ui::UpperCaseValidator(Code));
    AddBox(QString::fromUtf8("รหัส"), Code);
    SalesName = new QLineEdit;
    SalesName->setObjectName(QStringLiteral("SalesName"));
    AddBox(QString::fromUtf8("ชื่อ"), SalesName);
    Surname = new QLineEdit;
    Surname->setObjectName(QStringLiteral("Surname"));
    AddBox(QString::fromUtf8("นามสกุล"), Surname, true);
    DSearch->setColumns({{QStringLiteral("Name"), QString::fromUtf8("ชื่อ")},
                         {QStringLiteral("Surname"), QString::fromUtf8("นามสกุล")},
                         {QStringLiteral("Code"), QString::fromUtf8("รหัส")},
                         {QStringLiteral("DepartmentName"), QString::fromUtf8("ชื่อแผนก")}});
    DgSearch->setColumnWidths({160, 160, 90, 160});
}

void TF_SearchSalesman::FormShow() {
    TFrListSearch::FormShow();
    Code->setFocus();
}

void TF_SearchSalesman::BtSearchClick() {
    // The query is closed before its SQL is replaced in place through sql().
    QSearch->close();
    // Keeping the GroupCode test inside the On clause keeps salesmen without a department, with a
    // null DepartmentName. Coalesce compares a missing name or surname as '' instead of dropping
    // the row through a NULL.
    QSearch->sql() = QStringList{
        QStringLiteral("Select S.Code, S.Name, S.Surname, M.Description As DepartmentName"),
        QStringLiteral(
            "From Salesman S Left Join Misc M On (M.Id = S.Department) And (M.GroupCode = 'DEPARTMENT')"),
        QStringLiteral("Where (S.Code Like :GetCode%1) And (Coalesce(S.Name,'') Like :GetName%1)")
            .arg(kLikeEscape),
        QStringLiteral("  And (Coalesce(S.Surname,'') Like :GetSurname%1)").arg(kLikeEscape),
        QStringLiteral("Order By %1").arg(QString::fromLatin1(kOrders[SortColumn]))};
    QSearch->setParam(QStringLiteral("GetCode"), likePrefix(Code->text()));
    QSearch->setParam(QStringLiteral("GetName"), likeContains(SalesName->text()));
    QSearch->setParam(QStringLiteral("GetSurname"), likeContains(Surname->text()));
    RunSearch();
}

void TF_SearchSalesman::DgSearchTitleClick(int column) {
    // Column indexes follow kOrders: 0 name, 1 surname, 2 code, 3 department description. For
    // example, 3 sorts by M.Description. Refusing other indexes keeps SortColumn valid for
    // indexing kOrders.
    if (column < 0 || column >= int(std::size(kOrders)))
        return;
    SortColumn = column;
    BtSearchClick();
}

// Only the code is handed back.
void TF_SearchSalesman::TakeResult() {
    ChosenCode = QSearch->field(QStringLiteral("Code")).asString();
}

} // namespace zelt::lookup
