/*
 * Builds the service-order search dialog, with a customer frame above the result grid. The frame
 * is bound to a one-row memory table. The statement is a list of lines in which one line, the
 * customer line, is filled or blanked on each search. FormShow opens that row and presets the
 * customer from CustomerId before the base show. BtSearchClick binds the number prefix, the SoType
 * and, when a customer is chosen, its id, then runs the base search. A context-menu action on the
 * grid reads the approval fields of the current row and shows them in a message.
 */
#include "lookup/Fr_SearchSoNoService.h"

#include "lookup/Fa_GetParty.h"
#include "lookup/SearchSql.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/MemoryTable.h"
#include "platform/data/Query.h"
#include "platform/format/Convert.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ResultGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelt::lookup {

namespace {

// Turns a UTF-8 literal into a QString; the Thai captions below need it because they are not
// ASCII.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// The line of the statement that holds the customer condition.
constexpr int kCustomerLine = 4;

} // namespace

TFrSearchSoNoService::TFrSearchSoNoService(QWidget* parent)
    : TFrSearch(parent)
    , FaGetCustomer1(new TFaGetCustomer(this))
    , QCustomer(new data::MemoryTable(QStringLiteral("QCustomer"), this)) {
    setObjectName(QStringLiteral("FrSearchSoNoService"));
    setWindowTitle(EnglishCaptions() ? QStringLiteral("Searching Sale Order No") : s("ค้นหาเลขที่ใบบริการ"));
    setFixedSize(700, 380);
    // The Customer field has to exist in the table before the frame is bound to it on the next
    // line.
    QCustomer->addField(QStringLiteral("Customer"), data::ValueKind::Int);
    FaGetCustomer1->bind(QCustomer, QStringLiteral("Customer"));
    // Index 1 puts the frame right after the first item of the base dialog's vertical layout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, FaGetCustomer1);
    // Leaving the frame with a blank code does nothing; with a code it searches at once, without a
    // click on the search button.
    connect(FaGetCustomer1, &TFaCodeFrame::exited, this, [this] {
        if (!FaGetCustomer1->code().isEmpty())
            BtSearchClick();
    });

    // The statement is kept as separate lines so that BtSearchClick can replace only the line at
    // kCustomerLine. The empty string there keeps the statement whole when no customer is chosen.
    // If a line is added above it, kCustomerLine must move with it.
    QSearch->sql() = QStringList{
        QStringLiteral("Select H.Id, H.SoNo, H.SoDate, C.Code, C.Name, H.Status, H.Remark, H.DelFlag,"),
        QStringLiteral("  H.Approved, H.ApproveUser, H.ApproveDate"),
        QStringLiteral("From SoHd H Left Join Customer C On (C.Id = H.Customer)"),
        QStringLiteral("Where (H.SoNo Like :GetCode%1) And (H.SoType = :SoType)").arg(kLikeEscape),
        QString(), // the customer, kCustomerLine
        QStringLiteral("Order By H.SoNo Desc"),
    };
    DSearch->setColumns({{QStringLiteral("SoNo"), s("เลขที่"), true},
                         {QStringLiteral("SoDate"), s("วันที่"), true},
                         {QStringLiteral("Code"), s("รหัส"), true},
                         {QStringLiteral("Name"), s("ชื่อ"), true},
                         {QStringLiteral("Status"), s("สถานะงาน"), true},
                         {QStringLiteral("Remark"), s("หมายเหตุ"), true}});
    DgSearch->setColumnWidths({100, 80, 80, 200, 100, 120});
    // ReturnField is set again in FormShow on every show.
    ReturnField = QStringLiteral("SoNo");

    auto* approval = new QAction(EnglishCaptions() ? QStringLiteral("Approval") : s("การอนุมัติ"), DgSearch);
    approval->setObjectName(QStringLiteral("AcApproval"));
    DgSearch->setContextMenuPolicy(Qt::ActionsContextMenu);
    DgSearch->addAction(approval);
    connect(approval, &QAction::triggered, this, ui::guarded(this, &TFrSearchSoNoService::ShowApproval));
}

TFrSearchSoNoService::~TFrSearchSoNoService() = default;

void TFrSearchSoNoService::FormShow() {
    ReturnField = QStringLiteral("SoNo");
    // The customer field is written only after the row is opened, and only for a positive
    // CustomerId; 0 leaves the row as openOneRow gives it.
    QCustomer->openOneRow();
    if (CustomerId > 0)
        QCustomer->field(QStringLiteral("Customer")).setValue(CustomerId);
    TFrSearch::FormShow();
    // This call comes after TFrSearch::FormShow, so it is the last focus set. With the customer
    // already given, the user starts in the number.
    if (CustomerId > 0)
        Code->setFocus();
}

void TFrSearchSoNoService::BtSearchClick() {
    const QVariant customer = FaGetCustomer1->id();
    // Both parts are needed. A code typed in the frame whose id is not above 0 (say a code with id
    // 0) adds no customer condition, and neither does an empty code whatever the id holds.
    const bool byCustomer = !FaGetCustomer1->code().isEmpty() && customer.toInt() > 0;
    // The line is rewritten on every search, so a customer cleared since the last search drops its
    // condition.
    QSearch->sql()[kCustomerLine] =
        byCustomer ? QStringLiteral("And (H.Customer = :GetCustomer)") : QString();
    if (byCustomer)
        QSearch->setParam(QStringLiteral("GetCustomer"), customer);
    QSearch->setParam(QStringLiteral("GetCode"), likePrefix(Code->text()));
    QSearch->setParam(QStringLiteral("SoType"), SoType);
    TFrSearch::BtSearchClick();
}

QString TFrSearchSoNoService::ApprovalText() const {
    // With no open query or no rows there is nothing to show, and ShowApproval then stays silent.
    if (!QSearch->isActive() || QSearch->isEmpty())
        return {};
    // Any value other than "Y", a null included, counts as not approved.
    if (QSearch->field(QStringLiteral("Approved")).asString() != QStringLiteral("Y"))
        return s("รายการนี้ยังไม่ได้อนุมัติ");
    return QStringLiteral("Approved User = ") + QSearch->field(QStringLiteral("ApproveUser")).asString() +
           QStringLiteral("\n") + QStringLiteral("Approved Date = ") +
           format::dateTimeToStr(QSearch->field(QStringLiteral("ApproveDate")).asDateTime());
}

void TFrSearchSoNoService::ShowApproval() {
    const QString text = ApprovalText();
    // An empty text, from a closed or empty result, shows no message.
    if (!text.isEmpty())
        ui::showMessage(text, this);
}

} // namespace zelt::lookup
