/*
 * Searches customers and returns the chosen one's code and name. customerSearchSql turns a
 * CustomerFilter into SQL lines and bound parameters. TF_SearchCustomer lays out the text boxes,
 * the province and salesman frames and the attribute frame. BtSearchClick fills the filter from
 * them, applies the SQL to QSearch and runs it, and TakeResult copies the current row. QNull gives
 * the two lookup frames the one row they are bound to, and FormShow opens it before the form is
 * used. A title click only changes OrderColumn and searches again.
 */
#include "lookup/F_SearchCustomer.h"

#include "lookup/Fa_GetMaster.h"
#include "lookup/Fa_GetParty.h"
#include "lookup/Fa_SelectAttr.h"
#include "lookup/SearchSql.h"
#include "masters/MasterQuery.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/MemoryTable.h"
#include "platform/data/Query.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/DocGrid.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/ResultGrid.h"
#include "shell/U_DM.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelt::lookup {

namespace {

// Decodes the UTF-8 literals used for the Thai captions and column titles.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// Each filter field that is blank after trimming adds no condition; the others each add one And
// clause with a parameter of their own, so no name is bound twice.
BoundSql customerSearchSql(const CustomerFilter& f) {
    BoundSql out;
    // Customers without a province or a salesman are found too, as long as
    // the search does not ask for one.
    out.sql << QStringLiteral("Select C.Code, C.Name, C.NameEng,")
            << QStringLiteral(
                   "  Trim(Trim(Coalesce(C.Address1,'')) || ' ' || Trim(Coalesce(C.Address2,'')) || ' ' ||"
                   " Trim(Coalesce(C.Address3,'')) || ' ' || Coalesce(P.Description,'')) As Description,")
            << QStringLiteral(
                   "  Coalesce(S.Name,'') || '  ' || Coalesce(S.Surname,'') As SalesName, C.PhoneNo, C.FaxNo")
            << QStringLiteral("From Customer C") << QStringLiteral("Left Join Misc P On (P.Id = C.Province)")
            << QStringLiteral("Left Join Salesman S On (S.Id = C.Salesman)");
    // With showBlocked, every customer is listed except those marked 'Z'; without it, only those
    // marked 'N'. A null Blocked counts as 'N' either way.
    out.sql << (f.showBlocked ? QStringLiteral("Where (Coalesce(C.Blocked,'N') <> 'Z')")
                              : QStringLiteral("Where (Coalesce(C.Blocked,'N') = 'N')"));
    // Adds a Like condition on column with its kLikeEscape clause and binds the pattern under the
    // same name as the placeholder.
    const auto like = [&out](const char* column, const char* param, const QString& pattern) {
        out.sql << QStringLiteral("And (%1 Like :%2%3)")
                       .arg(QLatin1String(column), QLatin1String(param), kLikeEscape);
        out.params.set(QLatin1String(param), pattern);
    };
    // Province, salesman and customer code go through likePrefix, as the filter's "starting with"
    // says; phone, fax and both names go through likeContains.
    if (!f.province.trimmed().isEmpty())
        like("P.Code", "GetProvince", likePrefix(f.province.trimmed()));
    if (!f.salesman.trimmed().isEmpty())
        like("S.Code", "GetSalesman", likePrefix(f.salesman.trimmed()));
    if (!f.code.trimmed().isEmpty())
        like("C.Code", "GetCode", likePrefix(f.code.trimmed()));
    if (!f.phone.trimmed().isEmpty())
        like("C.PhoneNo", "GetPhone", likeContains(f.phone.trimmed()));
    if (!f.fax.trimmed().isEmpty())
        like("C.FaxNo", "GetFax", likeContains(f.fax.trimmed()));
    if (!f.name.trimmed().isEmpty())
        like("C.Name", "GetName", likeContains(f.name.trimmed()));
    if (!f.nameEng.trimmed().isEmpty())
        like("C.NameEng", "GetNameEng", likeContains(f.nameEng.trimmed()));
    // The attribute conditions follow the text conditions and come before the Order By, so they
    // stay inside the Where part.
    addAttrRangeConditions(out, QStringLiteral("C.Id"), QStringLiteral("CustomerAttribute"),
                           QStringLiteral("Customer"), f.attributes);
    static const char* const orders[] = {"Order By C.Code", "Order By C.Name", "Order By S.Surname",
                                         "Order By P.Description"};
    // An orderColumn outside 0 to 3 sorts by code; for example, 7 gives "Order By C.Code".
    out.sql << QLatin1String(orders[f.orderColumn >= 0 && f.orderColumn < 4 ? f.orderColumn : 0]);
    return out;
}

// QNull is owned by the form and has no rows until FormShow opens one.
TF_SearchCustomer::TF_SearchCustomer(QWidget* parent)
    : TFrListSearch(parent)
    , QNull(new data::MemoryTable(QStringLiteral("QNull"), this)) {
    setObjectName(QStringLiteral("F_SearchCustomer"));
    setWindowTitle(s("ค้นหาลูกค้า/สมาชิก"));
    resize(860, 520);
    QNull->addField(QStringLiteral("SalesId"), data::ValueKind::Int);
    QNull->addField(QStringLiteral("ProvinceId"), data::ValueKind::Int);

    // Boxes built with upper set get an UpperCaseValidator, which is used for the customer code
    // here.
    const auto box = [](const char* name, bool upper) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QLatin1String(name));
        if (upper)
            edit->setValidator(new ui::UpperCaseValidator(edit));
        return edit;
    };
    Code = box("Code", true);
    Name = box("Name", false);
    NameEng = box("NameEng", false);
    Phone = box("Phone", false);
    Fax = box("Fax", false);
    AddBox(Caption("รหัส", "Customer"), Code);
    AddBox(Caption("โทรศัพท์", "Phone"), Phone, true);
    AddBox(Caption("ชื่อ (ไทย)", "ThaiName"), Name);
    AddBox(QStringLiteral("Fax"), Fax, true);
    AddBox(Caption("ชื่อ (อังกฤษ)", "EngName"), NameEng);

    // Both frames write their ids into QNull's fields. The search itself reads their codes, not
    // these ids.
    FaGetProvince1 = new TFaGetProvince(this);
    FaGetSalesman1 = new TFaGetSalesman(this);
    FaGetProvince1->bind(QNull, QStringLiteral("ProvinceId"));
    FaGetSalesman1->bind(QNull, QStringLiteral("SalesId"));
    // Here a salesman narrows the search: an empty one is every salesman.
    FaGetSalesman1->setRequired(false);
    // Lets the salesman be left empty without the lookup rejecting it.
    FaGetSalesman1->lookup()->setAllowNull(true);
    FaGetSalesman1->setCaption(Caption("พนักงานขาย", "SalesPerson"));
    FaGetProvince1->setCaption(Caption("จังหวัด", "Province"));
    FaSelectCustomerAttr1 = new TFaSelectCustomerAttr(this);
    FaSelectCustomerAttr1->setObjectName(QStringLiteral("FaSelectCustomerAttr1"));
    FaSelectCustomerAttr1->setFixedHeight(110);
    // Takes the base form's layout to be a QVBoxLayout. The three frames go in at positions 1 to
    // 3, right after its first item.
    auto* main = static_cast<QVBoxLayout*>(layout());
    main->insertWidget(1, FaGetProvince1);
    main->insertWidget(2, FaGetSalesman1);
    main->insertWidget(3, FaSelectCustomerAttr1);
    // KeyPreview is off while the attribute grid is entered and on again when it is left.
    connect(FaSelectCustomerAttr1->DgSelectAttr, &ui::DocGrid::gridEntered, this,
            [this] { KeyPreview = false; });
    connect(FaSelectCustomerAttr1->DgSelectAttr, &ui::DocGrid::gridExited, this,
            [this] { KeyPreview = true; });

    // The first four columns line up with the orders: 0 code, 1 name, 2 SalesName (sorted by the
    // salesman's surname), 3 Description (sorted by the province's description).
    DSearch->setColumns({{QStringLiteral("Code"), s("รหัส")},
                         {QStringLiteral("Name"), s("ชื่อลูกค้า (ไทย)")},
                         {QStringLiteral("SalesName"), s("พนักงานขาย")},
                         {QStringLiteral("Description"), s("ที่อยู่-จังหวัด")},
                         {QStringLiteral("NameEng"), s("ชื่อลูกค้า (อังกฤษ)")},
                         {QStringLiteral("PhoneNo"), s("โทรศัพท์")},
                         {QStringLiteral("FaxNo"), s("แฟกซ์")}});
    // Widths are in the same order as the columns above.
    DgSearch->setColumnWidths({80, 200, 130, 220, 160, 95, 95});
    DownIntoList = {Code, Name, NameEng, Phone, Fax};
}

TF_SearchCustomer::~TF_SearchCustomer() = default;

// Each showing starts sorted by code. The attribute list is reloaded and QNull gets its row before
// the frames are used. Name is filled in with the last searched name only when the data module
// exists and the ShowLastSearch flag is set.
void TF_SearchCustomer::FormShow() {
    TFrListSearch::FormShow();
    OrderColumn = 0;
    KeyPreview = true;
    FaSelectCustomerAttr1->Reload();
    QNull->openOneRow();
    Name->setText(shell::DM && masters::configFlagSet(QStringLiteral("ShowLastSearch"))
                      ? shell::DM->LastCustomerName
                      : QString());
    Name->setFocus();
}

// The name is saved for the next showing before every search, whatever the ShowLastSearch flag
// says.
void TF_SearchCustomer::BtSearchClick() {
    if (shell::DM)
        shell::DM->LastCustomerName = Name->text();
    CustomerFilter f;
    f.code = Code->text();
    f.name = Name->text();
    f.nameEng = NameEng->text();
    f.phone = Phone->text();
    f.fax = Fax->text();
    f.province = FaGetProvince1->code();
    f.salesman = FaGetSalesman1->code();
    f.showBlocked = ShowBlocked;
    f.orderColumn = OrderColumn;
    f.attributes = FaSelectCustomerAttr1->Ranges();
    applySql(*QSearch, customerSearchSql(f));
    RunSearch();
}

// Only the first four columns can sort; a click on NameEng, PhoneNo or FaxNo does nothing.
void TF_SearchCustomer::DgSearchTitleClick(int column) {
    if (column < 0 || column > 3)
        return;
    OrderColumn = column;
    BtSearchClick();
}

// Reads the row that is current in QSearch.
void TF_SearchCustomer::TakeResult() {
    ChosenCode = QSearch->field(QStringLiteral("Code")).asString();
    ChosenName = QSearch->field(QStringLiteral("Name")).asString();
}

} // namespace zelt::lookup
