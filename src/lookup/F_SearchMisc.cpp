/*
 * Searches one group of Misc. The SQL is set once in the constructor. BtSearchClick binds
 * GroupCode and the text in Code, FormShow runs a search as soon as the form appears, and
 * TakeResult copies the current row's code and description.
 */
#include "lookup/F_SearchMisc.h"

#include "lookup/Fr_Search.h"
#include "lookup/SearchSql.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/ResultGrid.h"

#include <QLineEdit>

namespace zelt::lookup {

TF_SearchMisc::TF_SearchMisc(QWidget* parent)
    : TFrListSearch(parent) {
    setObjectName(QStringLiteral("F_SearchMisc"));
    Code = new QLineEdit;
    Code->setObjectName(QStringLiteral("Code"));
    AddBox(QString::fromUtf8("ค้นหา"), Code);
    DownIntoList << Code;
    // The same inputname parameter is matched against both the description and the code, so one
    // text box searches both.
    QSearch->setSql(QStringLiteral("select id,code,groupcode,description from misc\n"
                                   "where (groupcode=:inputgroup) and ((description like :inputname%1) or "
                                   "(code like :inputname%1))\n"
                                   "order by Code")
                        .arg(kLikeEscape));
    DSearch->setColumns({{QStringLiteral("description"), QString::fromUtf8("รายละเอียด")},
                         {QStringLiteral("code"), QString::fromUtf8("รหัส")}});
    DgSearch->setColumnWidths({380, 120});
}

void TF_SearchMisc::FormShow() {
    TFrListSearch::FormShow();
    Code->setFocus();
    // The search runs at once with whatever Code holds.
    BtSearchClick();
}

void TF_SearchMisc::BtSearchClick() {
    QSearch->setParam(QStringLiteral("inputgroup"), GroupCode);
    QSearch->setParam(QStringLiteral("inputname"), likeContains(Code->text()));
    RunSearch();
}

// A column whose field is REFERENCE is refused. Any other click goes to SortByTitle, and the
// search is run again only when that call returns true.
void TF_SearchMisc::DgSearchTitleClick(int column) {
    // Besides what no search sorts by, never by a reference.
    if (column >= 0 && column < DSearch->columns().size() &&
        DSearch->columns()[column].field.compare(QStringLiteral("REFERENCE"), Qt::CaseInsensitive) == 0)
        return;
    if (TFrSearch::SortByTitle(*QSearch, *DSearch, column))
        BtSearchClick();
}

void TF_SearchMisc::TakeResult() {
    ChosenCode = QSearch->field(QStringLiteral("code")).asString();
    ChosenDescription = QSearch->field(QStringLiteral("description")).asString();
}

} // namespace zelt::lookup
