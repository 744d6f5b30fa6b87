/*
 * Shows two linked read-only lists: a vendor's open orders and the open lines of the current
 * order. FormShow builds the order statement for VendorId and OrderKind when the dialog is shown
 * and opens it. The lines query keeps one statement and is reopened with the current order's Id
 * whenever QSearchHd's current row changes. The buttons, the grids' chosen signals, Enter and
 * Escape all end in done, which turns an OK without a line into a Cancel. Because of this, a
 * caller that reads QSearchDt after OK finds an open, non-empty list.
 */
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

// A null date gives an empty cell instead of converting a null value to a date.
QString dateText(const QVariant& value) {
    return value.isNull() ? QString() : format::dateToStr(value.toDate());
}

// The grid fills the group box through the box's own layout with 2-pixel margins. The grid is
// returned so the constructor can set its column widths.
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
    , GbHd(new QGroupBox(shell::caption("ใบสั่งซื้อ", "Purchase Orders"), this))
    , GbDt(new QGroupBox(shell::caption("รายการสินค้า", "Lines"), this))
    , BtOk(new QPushButton(shell::caption("เลือก", "Choose"), this))
    , BtCancel(new QPushButton(shell::caption("ไม่เลือก", "Cancel"), this)) {
    setObjectName(QStringLiteral("FrSearchPoDt"));
    setWindowTitle(shell::caption("ค้นหารายการสินค้าตามใบสั่งซื้อ", "Searching Po Lines"));
    // Without shell::DM the queries are made with a null database.
    data::Database* db = shell::DM ? shell::DM->DMdata : nullptr;
    QSearchHd = new data::Query(db, QStringLiteral("QSearchHd"), this);
    QSearchHd->setObjectName(QStringLiteral("QSearchHd"));
    QSearchDt = new data::Query(db, QStringLiteral("QSearchDt"), this);
    QSearchDt->setObjectName(QStringLiteral("QSearchDt"));
    // The lines statement is set once here. The orders statement is set in FormShow because it
    // depends on UserSeeImport at the time of showing.
    QSearchDt->sql() = openLinesSql();
    DSearchHd = new data::DataSetModel(QSearchHd, this);
    DSearchHd->setReadOnly(true);
    DSearchDt = new data::DataSetModel(QSearchDt, this);
    DSearchDt->setReadOnly(true);
    const auto money = ui::maskedNumber(QStringLiteral("#,##0.00"));
    DSearchHd->setColumns(
        {{QStringLiteral("PoNo"), shell::caption("เลขที่ PO", "Po No"), true},
         {QStringLiteral("PoDate"), shell::caption("วันที่", "Date"), true, dateText},
         {QStringLiteral("Code"), shell::caption("รหัส", "Code"), true},
         {QStringLiteral("Name"), shell::caption("ชื่อ", "Name"), true},
         {QStringLiteral("ShipDate"), shell::caption("วันที่ส่งสินค้า", "Ship Date"), true, dateText},
         {QStringLiteral("Total"), shell::caption("รวมเงิน", "Total"), true, money},
         {QStringLiteral("Reference"), shell::caption("อ้างถึง", "Ref."), true}});
    DSearchDt->setColumns({{QStringLiteral("ProductCode"), shell::caption("รหัส", "Code"), true},
                           {QStringLiteral("ProductName"), shell::caption("ชื่อ", "Name"), true},
                           {QStringLiteral("BackOrder"), shell::caption("จำนวน", "Qnty"), true,
                            ui::maskedNumber(QStringLiteral("#,##0.00"))},
                           {QStringLiteral("UnitName"), shell::caption("หน่วยนับ", "Units"), true},
                           {QStringLiteral("Price"), shell::caption("ราคา", "Price"), true, money},
                           {QStringLiteral("Total"), shell::caption("รวมเงิน", "Total"), true, money}});
    GbHd->setObjectName(QStringLiteral("GbHd"));
    GbDt->setObjectName(QStringLiteral("GbDt"));
    DgSearchHd = listIn(GbHd, DSearchHd, "DgSearchHd");
    DgSearchDt = listIn(GbDt, DSearchDt, "DgSearchDt");
    DgSearchHd->setColumnWidths({110, 80, 80, 200, 90, 100, 120});
    DgSearchDt->setColumnWidths({110, 280, 80, 80, 100, 110});
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    // No button becomes the default, so Enter reaches keyPressEvent and accepts wherever the focus
    // is.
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
    // A choice made in either grid accepts at once. It still passes through done's check for a
    // line.
    connect(DgSearchHd, &ui::ResultGrid::chosen, this, [this] { done(QDialog::Accepted); });
    connect(DgSearchDt, &ui::ResultGrid::chosen, this, [this] { done(QDialog::Accepted); });
    // The lines follow the current order.
    connect(QSearchHd, &data::DataSet::currentChanged, this, [this] { OpenLines(); });
}

TFrSearchPoDt::~TFrSearchPoDt() = default;

void TFrSearchPoDt::showEvent(QShowEvent* event) {
    ui::guardEvent([&] {
        QDialog::showEvent(event);
        // Only shows started by the program reload the lists. The window system re-showing the
        // dialog, for example after it is restored from a minimized state, leaves the queries and
        // the selection as they were.
        if (!event->spontaneous())
            FormShow();
    });
}

void TFrSearchPoDt::FormShow() {
    // Closed before its statement and parameters change.
    QSearchHd->close();
    QSearchHd->sql() = openOrdersSql(shell::DMConfig && shell::DMConfig->UserSeeImport);
    QSearchHd->setParam(QStringLiteral("GetId"), VendorId);
    QSearchHd->setParam(QStringLiteral("GetType"), OrderKind);
    QSearchHd->open();
    // Opened after the orders so the Id comes from the first order, or is 0 when the vendor has
    // none.
    OpenLines();
    DgSearchHd->setFocus();
    // Row 0 is selected only when there is one.
    if (!QSearchHd->isEmpty())
        DgSearchHd->selectRecord(0);
}

void TFrSearchPoDt::OpenLines() {
    QSearchDt->close();
    const bool order = QSearchHd->isActive() && !QSearchHd->isEmpty();
    // Id 0 is sent when the order list is closed or empty.
    QSearchDt->setParam(QStringLiteral("Id"), order ? QSearchHd->field(QStringLiteral("Id")).asInteger() : 0);
    QSearchDt->open();
}

void TFrSearchPoDt::keyPressEvent(QKeyEvent* event) {
    ui::guardEvent([&] {
        // Handles Enter and Escape that reach the dialog; other keys go to QDialog.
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
        // For example, if OK is pressed while the current order has no open lines, the result is
        // Rejected.
        if (result == QDialog::Accepted && (!QSearchDt->isActive() || QSearchDt->isEmpty()))
            result = QDialog::Rejected;
        QDialog::done(result);
    });
}

} // namespace zelt::purchasing
