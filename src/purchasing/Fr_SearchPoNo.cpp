/*
 * Searches local purchase orders on top of lookup::TFrSearch. The constructor puts a filter panel
 * above the base widgets. The vendor and product frames are bound to the one-row memory tables
 * QNull and QNullProd, and the two date edits are bound to QNull as well. FormShow opens those
 * rows, writes any PresetVendorId into QNull, runs the base show, and fills the sub types when the
 * panel is visible. BtSearchClick posts typed dates, reads the boxes into a PoSearchFilter through
 * Filter, and builds the statement with poSearchSql. It keeps the previous Order By line, sets the
 * parameters and runs the base search. A subclass may hide the panel and redirect VendorEntry.
 */
#include "purchasing/Fr_SearchPoNo.h"

#include "lookup/Fa_GetMaster.h"
#include "lookup/Fa_GetParty.h"
#include "lookup/SearchSql.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/MemoryTable.h"
#include "platform/data/Query.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/DbLink.h"
#include "platform/ui/DbNumberEdit.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/ResultGrid.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelt::purchasing {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Each box gets its own UpperCaseValidator, owned by the box.
QLineEdit* upperCaseBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setValidator(new ui::UpperCaseValidator(box));
    return box;
}

QComboBox* listBox(const char* name, const QStringList& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    return box;
}

} // namespace

// Only the vendor, product and date filters are bound to a table. The other filters are read
// straight from their boxes by Filter.
TFrSearchPoNo::TFrSearchPoNo(QWidget* parent)
    : TFrSearch(parent)
    , PanelFilter(new QFrame(this))
    , FaGetVendor1(new lookup::TFaGetVendor(PanelFilter))
    , FaGetProductService1(new lookup::TFaGetProductService(PanelFilter))
    , WorkOrderNo(upperCaseBox("WorkOrderNo", PanelFilter))
    , GetType(listBox("GetType", {}, PanelFilter))
    , Project(upperCaseBox("Project", PanelFilter))
    , PrNo(upperCaseBox("PrNo", PanelFilter))
    , CBApprove(listBox("CBApprove", {s("ทั้งหมด"), s("ยังไม่อนุมติ"), s("อนุมัติ")}, PanelFilter))
    , CBClear(listBox("CBClear", {s("ทั้งหมด"), s("รับยังไม่ครบ"), s("รับครบแล้ว")}, PanelFilter))
    , QNull(new data::MemoryTable(QStringLiteral("QNull"), this))
    , QNullProd(new data::MemoryTable(QStringLiteral("QNullProd"), this))
    , QGetSubtype(
          new data::Query(shell::DM ? shell::DM->DMdata : nullptr, QStringLiteral("QGetSubtype"), this)) {
    setObjectName(QStringLiteral("FrSearchPoNo"));
    const bool english = EnglishCaptions();
    setWindowTitle(english ? QStringLiteral("Searching Po") : s("ค้นหาใบสั่งซื้อ"));
    setFixedSize(1120, 520);
    Label3->setText(english ? QStringLiteral("Po No") : s("เลขใบสั่งซื้อ"));

    // QNull carries the vendor Id and the two filter dates, the only values Filter reads from it.
    QNull->addField(QStringLiteral("Id"), data::ValueKind::Int);
    QNull->addField(QStringLiteral("PoDate"), data::ValueKind::Date);
    QNull->addField(QStringLiteral("ShipDate"), data::ValueKind::Date);
    QNullProd->addField(QStringLiteral("Id"), data::ValueKind::Int);
    FaGetVendor1->setObjectName(QStringLiteral("FaGetVendor1"));
    FaGetVendor1->bind(QNull, QStringLiteral("Id"));
    FaGetProductService1->setObjectName(QStringLiteral("FaGetProductService1"));
    FaGetProductService1->bind(QNullProd, QStringLiteral("Id"));
    DEPoDate = new ui::DbDateEdit(QNull, QStringLiteral("PoDate"), PanelFilter);
    DEPoDate->setObjectName(QStringLiteral("DEPoDate"));
    DEShipDate = new ui::DbDateEdit(QNull, QStringLiteral("ShipDate"), PanelFilter);
    DEShipDate->setObjectName(QStringLiteral("DEShipDate"));
    QGetSubtype->setSql(poSubtypeSql());

    PanelFilter->setObjectName(QStringLiteral("PanelFilter"));
    PanelFilter->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(PanelFilter);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->addWidget(FaGetVendor1, 0, 0, 1, 4);
    grid->addWidget(FaGetProductService1, 0, 4, 1, 4);
    const auto labelled = [&](const QString& caption, QWidget* box, int row, int column) {
        auto* label = new QLabel(caption, PanelFilter);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(box);
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1);
    };
    labelled(english ? QStringLiteral("Work Order") : s("เลขใบสั่งผลิต"), WorkOrderNo, 1, 0);
    labelled(english ? QStringLiteral("Type") : s("ประเภท"), GetType, 1, 2);
    labelled(english ? QStringLiteral("Project") : s("รหัสโครงการ"), Project, 1, 4);
    labelled(english ? QStringLiteral("Requisition") : s("ใบขอซื้อ"), PrNo, 1, 6);
    labelled(english ? QStringLiteral("Approved") : s("อนุมัติ"), CBApprove, 2, 0);
    labelled(english ? QStringLiteral("Receipt") : s("การรับของ"), CBClear, 2, 2);
    labelled(english ? QStringLiteral("Po Date") : s("วันที่สั่ง"), DEPoDate, 2, 4);
    labelled(english ? QStringLiteral("Ship Date") : s("วันที่ส่ง"), DEShipDate, 2, 6);
    // Columns 1, 3, 5 and 7 hold the boxes, so only the boxes widen with the dialog and the labels
    // keep their width.
    for (int c : {1, 3, 5, 7})
        grid->setColumnStretch(c, 1);
    // Index 1 of the base dialog's vertical layout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, PanelFilter);

    const auto caption = [english](const char* thai, const char* en) {
        return english ? QString::fromLatin1(en) : s(thai);
    };
    DSearch->setColumns({{QStringLiteral("PoNo"), caption("เลขที่", "Po No"), true},
                         {QStringLiteral("PoDate"), caption("วันที่สั่ง", "Date"), true},
                         {QStringLiteral("ShipDate"), caption("วันที่ส่ง", "Ship Date"), true},
                         {QStringLiteral("PorqNo"), caption("ใบขอซื้อ", "Requisition"), true},
                         {QStringLiteral("ProjCode"), caption("รหัสโครงการ", "Project"), true},
                         {QStringLiteral("WorkOrderNo"), caption("เลขที่ใบสั่งผลิต", "Work Order"), true},
                         {QStringLiteral("Total"), caption("รวมเงิน", "Total"), true,
                          ui::maskedNumber(QStringLiteral("#,##0.00"))},
                         {QStringLiteral("Approved"), caption("อนุมัติ", "Approved"), true},
                         {QStringLiteral("Printed"), caption("พิมพ์?", "Printed"), true},
                         {QStringLiteral("CODE"), caption("รหัสเจ้าหนี้", "Vendor"), true},
                         {QStringLiteral("NAME"), caption("ชื่อเจ้าหนี้", "Name"), true},
                         {QStringLiteral("Status"), caption("สถานะการรับสินค้า", "Receipt"), true},
                         {QStringLiteral("PhoneNo"), caption("เบอร์ผู้ติดต่อ", "Phone"), true}});
    // One width for each of the thirteen columns, in column order.
    SetColumnWidthsFittingTitles({100, 76, 76, 90, 80, 90, 90, 40, 40, 80, 180, 80, 100});
    ReturnField = QStringLiteral("PONo");
}

TFrSearchPoNo::~TFrSearchPoNo() = default;

QWidget* TFrSearchPoNo::VendorEntry() const {
    return FaGetVendor1->codeEdit();
}

void TFrSearchPoNo::FormShow() {
    // Set again on every show, so the PoNo is handed back even if ReturnField was changed after
    // construction.
    ReturnField = QStringLiteral("PONo");
    QNull->openOneRow();
    QNullProd->openOneRow();
    // Written before TFrSearch::FormShow so the base show already sees the vendor.
    if (PresetVendorId > 0)
        QNull->field(QStringLiteral("Id")).setValue(PresetVendorId);
    TFrSearch::FormShow();
    // The sub type query runs only when the panel is visible; the foreign search, which hides it,
    // never opens it.
    if (!PanelFilter->isHidden())
        FillSubTypes();
    // With a preset vendor, the focus is left where the base FormShow put it.
    if (PresetVendorId < 1)
        VendorEntry()->setFocus();
}

void TFrSearchPoNo::FillSubTypes() {
    // Cleared first, so without shell::DM the list is left empty.
    GetType->clear();
    if (!shell::DM)
        return;
    QGetSubtype->close();
    // The year comes from the server's clock, not the local one.
    QGetSubtype->setParam(QStringLiteral("Year"), shell::DM->GetServerTime().date().year());
    QGetSubtype->setParam(QStringLiteral("DocCode"), lookup::likePrefix(QStringLiteral("PO")));
    QGetSubtype->open();
    for (QGetSubtype->first(); !QGetSubtype->eof(); QGetSubtype->next()) {
        const QString code = QGetSubtype->field(QStringLiteral("Code")).asString().trimmed();
        // The text shows "code=description". The trimmed code is kept as the item's data, which
        // Filter reads.
        GetType->addItem(
            code + QStringLiteral("=") + QGetSubtype->field(QStringLiteral("Description")).asString(), code);
    }
    QGetSubtype->close();
    // No item is chosen, so a new show filters on no sub type until the user picks one.
    GetType->setCurrentIndex(-1);
}

PoSearchFilter TFrSearchPoNo::Filter() const {
    PoSearchFilter f;
    f.number = Code->text();
    f.orderKind = OrderKind;
    f.vendorCode = FaGetVendor1->code();
    f.productCode = FaGetProductService1->code();
    f.workOrderNo = WorkOrderNo->text();
    f.subType = GetType->currentIndex() >= 0 ? GetType->currentData().toString() : QString();
    f.project = Project->text();
    f.requisition = PrNo->text();
    // qMax turns an index of -1 (no selection) into 0, the first item.
    f.approval = static_cast<PoSearchFilter::Approval>(qMax(0, CBApprove->currentIndex()));
    f.receipt = static_cast<PoSearchFilter::Receipt>(qMax(0, CBClear->currentIndex()));
    f.openOnly = OpenOnly;
    f.seeImport = shell::DMConfig && shell::DMConfig->UserSeeImport;
    // The dates stay unset when the row is not open.
    if (QNull->isActive() && !QNull->isEmpty()) {
        f.poDate = QNull->field(QStringLiteral("PoDate")).asDate();
        f.shipDate = QNull->field(QStringLiteral("ShipDate")).asDate();
    }
    return f;
}

void TFrSearchPoNo::BtSearchClick() {
    // A date still being typed counts; one that is no date stops the search.
    if (QNull->isActive() && !ui::updateRecord(*QNull))
        return;
    // The filter is read after the post so it sees the typed dates.
    const PoSearchStatement statement = poSearchSql(Filter());
    // The sort of a title click stays: the columns keep their positions.
    const QStringList previous = QSearch->sql();
    QSearch->sql() = statement.sql;
    // If the statement before held an Order By line, for example one from a title click, it
    // overwrites the new statement's last line. If the statement was empty or ended otherwise, the
    // new order stays.
    if (!previous.isEmpty() && previous.last().startsWith(QStringLiteral("Order By"), Qt::CaseInsensitive))
        QSearch->sql().last() = previous.last();
    // Every parameter poSearchSql produced is set by name before the base search runs.
    for (int i = 0; i < statement.params.count(); ++i)
        QSearch->setParam(statement.params.at(i).name, statement.params.at(i).value);
    TFrSearch::BtSearchClick();
}

} // namespace zelt::purchasing
