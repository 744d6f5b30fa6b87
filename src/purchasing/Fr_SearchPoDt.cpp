#include "purchasing/Fr_SearchPoDt.h"

#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/format/Convert.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/ResultGrid.h"
#include "purchasing/PoSideSql.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zelt::purchasing {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

QString dateText(const QVariant& value) {
    return value.isNull() ? QString() : format::dateToStr(value.toDate());
}

ui::ResultGrid* listIn(QGroupBox* box, data::DataSetModel* model, const char* name) {
    auto* grid = new ui::ResultGrid(box);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setDataSetModel(model);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(grid);
    return grid;
}

} // namespace

TFrSearchPoDt::TFrSearchPoDt(QWidget* parent)
    : QDialog(parent)
    , GbHd(new QGroupBox(s("ใบสั่งซื้อ"), this))
    , GbDt(new QGroupBox(s("รายการสินค้า"), this))
    , BtOk(new QPushButton(s("เลือก"), this))
    , BtCancel(new QPushButton(s("ไม่เลือก"), this)) {
    setObjectName(QStringLiteral("FrSearchPoDt"));
    setWindowTitle(s("ค้นหารายการสินค้าตามใบสั่งซื้อ"));
    data::Database* db = shell::DM ? shell::DM->DMdata : nullptr;
    QSearchHd = new data::Query(db, QStringLiteral("QSearchHd"), this);
    QSearchHd->setObjectName(QStringLiteral("QSearchHd"));
    QSearchDt = new data::Query(db, QStringLiteral("QSearchDt"), this);
    QSearchDt->setObjectName(QStringLiteral("QSearchDt"));
    QSearchDt->sql() = openLinesSql();
    DSearchHd = new data::DataSetModel(QSearchHd, this);
    DSearchHd->setReadOnly(true);
    DSearchDt = new data::DataSetModel(QSearchDt, this);
    DSearchDt->setReadOnly(true);
    const auto money = ui::maskedNumber(QStringLiteral("#,##0.00"));
    DSearchHd->setColumns({{QStringLiteral("PoNo"), s("เลขที่ PO"), true},
                           {QStringLiteral("PoDate"), s("วันที่"), true, dateText},
                           {QStringLiteral("Code"), s("รหัส"), true},
                           {QStringLiteral("Name"), s("ชื่อ"), true},
                           {QStringLiteral("ShipDate"), s("วันที่ส่งสินค้า"), true, dateText},
                           {QStringLiteral("Total"), s("รวมเงิน"), true, money},
                           {QStringLiteral("Reference"), s("อ้างถึง"), true}});
    DSearchDt->setColumns(
        {{QStringLiteral("ProductCode"), s("รหัส"), true},
         {QStringLiteral("ProductName"), s("ชื่อ"), true},
         {QStringLiteral("BackOrder"), s("จำนวน"), true, ui::maskedNumber(QStringLiteral("#,##0.00"))},
         {QStringLiteral("UnitName"), s("หน่วยนับ"), true},
         {QStringLiteral("Price"), s("ราคา"), true, money},
         {QStringLiteral("Total"), s("รวมเงิน"), true, money}});
    GbHd->setObjectName(QStringLiteral("GbHd"));
    GbDt->setObjectName(QStringLiteral("GbDt"));
    DgSearchHd = listIn(GbHd, DSearchHd, "DgSearchHd");
    DgSearchDt = listIn(GbDt, DSearchDt, "DgSearchDt");
    DgSearchHd->setColumnWidths({110, 80, 80, 200, 90, 100, 120});
    DgSearchDt->setColumnWidths({110, 280, 80, 80, 100, 110});
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    for (QPushButton* b : {BtOk, BtCancel})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GbHd, 1);
    layout->addWidget(GbDt, 1);
    layout->addLayout(buttons);
    setFixedSize(820, 520);

    connect(BtOk, &QPushButton::clicked, this, ui::guarded([this] { done(QDialog::Accepted); }));
    connect(BtCancel, &QPushButton::clicked, this, ui::guarded([this] { done(QDialog::Rejected); }));
    connect(DgSearchHd, &ui::ResultGrid::chosen, this, [this] { done(QDialog::Accepted); });
    connect(DgSearchDt, &ui::ResultGrid::chosen, this, [this] { done(QDialog::Accepted); });
    // The lines follow the current order.
    connect(QSearchHd, &data::DataSet::currentChanged, this, [this] { OpenLines(); });
}

TFrSearchPoDt::~TFrSearchPoDt() = default;

void TFrSearchPoDt::showEvent(QShowEvent* event) {
    ui::guardEvent([&] {
        QDialog::showEvent(event);
        if (!event->spontaneous())
            FormShow();
    });
}

void TFrSearchPoDt::FormShow() {
    QSearchHd->close();
    QSearchHd->sql() = openOrdersSql(shell::DMConfig && shell::DMConfig->UserSeeImport);
    QSearchHd->setParam(QStringLiteral("GetId"), VendorId);
    QSearchHd->setParam(QStringLiteral("GetType"), OrderKind);
    QSearchHd->open();
    OpenLines();
    DgSearchHd->setFocus();
    if (!QSearchHd->isEmpty())
        DgSearchHd->selectRecord(0);
}

void TFrSearchPoDt::OpenLines() {
    QSearchDt->close();
    const bool order = QSearchHd->isActive() && !QSearchHd->isEmpty();
    QSearchDt->setParam(QStringLiteral("Id"), order ? QSearchHd->field(QStringLiteral("Id")).asInteger() : 0);
    QSearchDt->open();
}

void TFrSearchPoDt::keyPressEvent(QKeyEvent* event) {
    ui::guardEvent([&] {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            done(QDialog::Accepted);
            return;
        case Qt::Key_Escape:
            done(QDialog::Rejected);
            return;
        default:
            QDialog::keyPressEvent(event);
        }
    });
}

void TFrSearchPoDt::done(int result) {
    ui::guardEvent([&] {
        if (result == QDialog::Accepted && (!QSearchDt->isActive() || QSearchDt->isEmpty()))
            result = QDialog::Rejected;
        QDialog::done(result);
    });
}

} // namespace zelt::purchasing
