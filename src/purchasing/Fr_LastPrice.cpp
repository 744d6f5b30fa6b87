/*
 * Price lookup dialogs for the order grid. TFrPriceList owns a Query on shell::DM's DMdata, shown
 * read-only through a DataSetModel in a ResultGrid. Each show started by code resets Price,
 * reopens the query after the subclass's SetParams, and selects the first row. Every close goes
 * through done, which hands back the current row's price only when accepted and the price is not
 * null. The three subclasses differ in SQL, columns, sizes and which of ProductId, UnitId and
 * VendorId they bind. TFrPurcHistory also adds a Close button and makes Enter cancel.
 */
#include "purchasing/Fr_LastPrice.h"

#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/format/Convert.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/ResultGrid.h"
#include "purchasing/PoSideSql.h"
#include "shell/U_DM.h"

#include "shell/Dm_Config.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zelt::purchasing {

namespace {

// A null date gives an empty cell rather than a converted default date.
QString dateText(const QVariant& value) {
    return value.isNull() ? QString() : format::dateToStr(value.toDate());
}

// Built once and shared by the price columns of every dialog.
const auto kPriceText = ui::maskedNumber(QStringLiteral("#,##0.00"));

} // namespace

// A null heading means no label is made. Without shell::DM the query is built on a null database.
TFrPriceList::TFrPriceList(const char* heading, QWidget* parent)
    : QDialog(parent)
    , Heading(heading ? new QLabel(QString::fromLatin1(heading), this) : nullptr)
    , DgPrice(new ui::ResultGrid(this))
    , QPrice(new data::Query(shell::DM ? shell::DM->DMdata : nullptr, QStringLiteral("QPrice"), this))
    , DPrice(new data::DataSetModel(QPrice, this)) {
    QPrice->setObjectName(QStringLiteral("QPrice"));
    DPrice->setObjectName(QStringLiteral("DPrice"));
    DPrice->setReadOnly(true);
    DgPrice->setObjectName(QStringLiteral("DgPrice"));
    DgPrice->setDataSetModel(DPrice);
    // The filter sees Enter in the grid before the grid itself handles it.
    DgPrice->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    if (Heading) {
        Heading->setObjectName(QStringLiteral("Heading"));
        Heading->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Heading->setAlignment(Qt::AlignCenter);
        QFont font = Heading->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.3);
        Heading->setFont(font);
        Heading->setMinimumHeight(34);
        layout->addWidget(Heading);
    }
    // Stretch 1 gives the grid all the spare height below the heading.
    layout->addWidget(DgPrice, 1);
    // A chosen row closes the dialog as accepted, through done.
    connect(DgPrice, &ui::ResultGrid::chosen, this, [this] { Choose(); });
}

TFrPriceList::~TFrPriceList() = default;

void TFrPriceList::showEvent(QShowEvent* event) {
    ui::guardEvent([&] {
        QDialog::showEvent(event);
        // A spontaneous show, such as the window being restored by the system, does not rerun the
        // query. Only a show from code does.
        if (event->spontaneous())
            return;
        FormShow();
    });
}

void TFrPriceList::FormShow() {
    Price = 0;
    // Close, set parameters, open: this order is what makes new inputs take effect on each show.
    QPrice->close();
    SetParams();
    QPrice->open();
    DgPrice->setFocus();
    // An empty list leaves no current row, so HasPrice is false and an OK becomes a Cancel with
    // Price 0.
    if (!QPrice->isEmpty())
        DgPrice->selectRecord(0);
}

bool TFrPriceList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DgPrice && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main and keypad Enter keys are caught. Returning true swallows the key, so the
        // grid never acts on it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guardEvent([this] { EnterPressed(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TFrPriceList::HasPrice() const {
    // Example: an open query with a current row whose Price is 12.50 gives true; the same row with
    // a null Price gives false.
    return QPrice->isActive() && !QPrice->isEmpty() && !QPrice->value(QStringLiteral("Price")).isNull();
}

void TFrPriceList::Choose() {
    done(QDialog::Accepted);
}

void TFrPriceList::done(int result) {
    ui::guardEvent([&] {
        // Example: Accepted on a row priced 12.50 sets Price to 12.5. Accepted on an empty list
        // sets Price to 0 and changes the result to Rejected.
        if (result == QDialog::Accepted && HasPrice()) {
            Price = QPrice->field(QStringLiteral("Price")).asFloat();
        } else {
            Price = 0;
            result = QDialog::Rejected;
        }
        // Every branch ends by closing the dialog, with the result possibly changed above.
        QDialog::done(result);
    });
}

// ------------------------------------------------------------- last prices

TFrLastPriceListVendor::TFrLastPriceListVendor(QWidget* parent)
    : TFrPriceList("Last Price Purchase !", parent) {
    setObjectName(QStringLiteral("FrLastPriceListVendor"));
    setWindowTitle(shell::caption("ราคาชื้อล่าสุด !", "Last Purchase Prices"));
    QPrice->setSql(lastPriceVendorSql());
    // Each entry gives the field, its caption, a flag and an optional formatter, in display order.
    DPrice->setColumns({{QStringLiteral("MrNo"), shell::caption("เลขที่ใบชื้อ", "Receipt No"), true},
                        {QStringLiteral("MrDate"), shell::caption("วันที่ชื้อ", "Date"), true, dateText},
                        {QStringLiteral("Price"), shell::caption("ราคาชื้อ", "Price"), true, kPriceText}});
    DgPrice->setColumnWidths({130, 120, 120});
    DgPrice->setToolTip(QStringLiteral("Double Click For Get Value !"));
    setFixedSize(420, 320);
}

// The names must match the parameters in lastPriceVendorSql.
void TFrLastPriceListVendor::SetParams() {
    QPrice->setParam(QStringLiteral("GVEN"), VendorId);
    QPrice->setParam(QStringLiteral("GPRODUCT"), ProductId);
    QPrice->setParam(QStringLiteral("GUNIT"), UnitId);
}

TFrLastPriceAll::TFrLastPriceAll(QWidget* parent)
    : TFrPriceList("Last Price Purchase All !", parent) {
    setObjectName(QStringLiteral("FrLastPriceAll"));
    setWindowTitle(shell::caption("ราคาล่าสุดไม่ระบุผู้ขาย !", "Last Prices of Any Vendor"));
    QPrice->setSql(lastPriceAllSql());
    DPrice->setColumns({{QStringLiteral("MrDate"), shell::caption("วันที่ชื้อ", "Date"), true, dateText},
                        {QStringLiteral("MrNo"), shell::caption("เลขที่ใบชื้อ", "Receipt No"), true},
                        {QStringLiteral("Name"), shell::caption("ผู้จำหน่าย", "Vendor"), true},
                        {QStringLiteral("Price"), shell::caption("ราคาชื้อ", "Price"), true, kPriceText}});
    DgPrice->setColumnWidths({100, 120, 230, 110});
    DgPrice->setToolTip(QStringLiteral("Double Click For Get Value !"));
    setFixedSize(600, 320);
}

// No vendor parameter here, so VendorId is ignored.
void TFrLastPriceAll::SetParams() {
    QPrice->setParam(QStringLiteral("GPRODUCT"), ProductId);
    QPrice->setParam(QStringLiteral("GUNIT"), UnitId);
}

// ------------------------------------------------------- purchase history

TFrPurcHistory::TFrPurcHistory(QWidget* parent)
    : TFrPriceList(nullptr, parent)
    , BtClose(new QPushButton(QStringLiteral("Close"), this)) {
    setObjectName(QStringLiteral("FrPurcHistory"));
    QPrice->setSql(purchaseHistorySql());
    DPrice->setColumns({{QStringLiteral("docno"), shell::caption("เลขที่เอกสาร", "Document No"), true},
                        {QStringLiteral("docdate"), shell::caption("วันที่เอกสาร", "Date"), true, dateText},
                        {QStringLiteral("price"), shell::caption("ราคา", "Price"), true, kPriceText},
                        {QStringLiteral("quantity"), shell::caption("จำนวน", "Qnty"), true,
                         ui::maskedNumber(QStringLiteral("#,##0.00"))},
                        {QStringLiteral("unitname"), shell::caption("หน่วยนับ", "Units"), true}});
    DgPrice->setColumnWidths({130, 110, 110, 90, 100});
    BtClose->setObjectName(QStringLiteral("BtClose"));
    BtClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtClose);
    // layout() is the QVBoxLayout made by the base constructor, so the cast holds.
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
    // Close rejects, which leaves Price at 0 through done.
    connect(BtClose, &QPushButton::clicked, this, ui::guarded([this] { done(QDialog::Rejected); }));
    resize(600, 360);
}

void TFrPurcHistory::SetParams() {
    QPrice->setParam(QStringLiteral("getproduct"), ProductId);
    QPrice->setParam(QStringLiteral("getvendor"), VendorId);
}

// Enter cancels here instead of choosing a row.
void TFrPurcHistory::EnterPressed() {
    done(QDialog::Rejected);
}

} // namespace zelt::purchasing
