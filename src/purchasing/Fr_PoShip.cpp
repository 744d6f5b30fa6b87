/*
 * Edits a delivery address in a ship data set. TFaGetCustomerShip lays out DbEdit entries bound by
 * field name, plus a province lookup, all enabled only while UseShipAddr is ticked. TFrPoShip
 * wraps the frame in a fixed-size dialog. The order form calls SetDataSet, which binds every entry
 * to one data set kept in a QPointer. On a show started by code, the dialog calls FrameEnter to
 * put the row in edit state. Every close goes through done, which posts the row and keeps the
 * dialog open if posting fails.
 */
#include "purchasing/Fr_PoShip.h"

#include "lookup/Fa_GetMaster.h"
#include "platform/data/DataSet.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/FormKeys.h"
#include "shell/Dm_Config.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zelt::purchasing {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Thai caption, or the English one for a user who reads English.
QString caption(const char* thai, const char* english) {
    // The user's language is read at each call, so captions are fixed when the widgets are built.
    return shell::englishUser() ? QString::fromLatin1(english) : s(thai);
}

// Right-aligned and vertically centred, so the captions line up against their entries.
QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// An entry of a ship column, at most as long as the column holds.
ui::DbEdit* entry(const char* name, const char* field, int length, QWidget* parent) {
    // The entry gets its field name now; its data set comes later from SetDataSet.
    auto* e = new ui::DbEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setDataField(QLatin1String(field));
    e->setMaxLength(length);
    return e;
}

} // namespace

// ------------------------------------------------------------------ frame

TFaGetCustomerShip::TFaGetCustomerShip(QWidget* parent)
    : QFrame(parent)
    , UseShipAddr(new QCheckBox(caption("ส่งสินค้าตามที่อยู่ด้านล่าง", "Ship to the address below"), this))
    , Label1(label("Label1", caption("ที่อยู่", "Address"), this))
    , Address1(entry("Address1", "ShipAddr1", 250, this))
    , Address2(entry("Address2", "ShipAddr2", 250, this))
    , Address3(entry("Address3", "ShipAddr3", 250, this))
    , FaGetProvince1(new lookup::TFaGetProvince(this))
    , Label2(label("Label2", caption("รหัสไปรษณีย์", "Zip Code"), this))
    , ZipCode(entry("ZipCode", "ZipCode", 10, this))
    , Label3(label("Label3", caption("โทรศัพท์", "Telephone"), this))
    , Telephone(entry("Telephone", "PhoneNo", 100, this))
    , Label4(label("Label4", caption("FAX", "Fax"), this))
    , Fax(entry("Fax", "FaxNo", 100, this)) {
    setObjectName(QStringLiteral("FaGetCustomerShip"));
    UseShipAddr->setObjectName(QStringLiteral("UseShipAddr"));
    FaGetProvince1->setObjectName(QStringLiteral("FaGetProvince1"));

    for (ui::DbEdit* address : {Address1, Address2, Address3})
        address->setMinimumWidth(380);
    // Wide enough for twelve zeros in the entry's font, a little more than its ten-character
    // limit.
    ZipCode->setFixedWidth(ZipCode->fontMetrics().horizontalAdvance(QString(12, u'0')));
    for (ui::DbEdit* phone : {Telephone, Fax})
        phone->setMinimumWidth(220);
    // Top alignment overrides label(), so the caption sits level with Address1 rather than centred
    // on it.
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label1->setBuddy(Address1);
    Label2->setBuddy(ZipCode);
    Label3->setBuddy(Telephone);
    Label4->setBuddy(Fax);

    // One column of captions, the province's own caption with them.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    // Example: a province caption 70 wide and labels 40, 90, 60 and 30 give every caption a
    // minimum width of 90, so the entries start in one column.
    int captionWidth = FaGetProvince1->EditLabel->sizeHint().width();
    for (QLabel* l : {Label1, Label2, Label3, Label4})
        captionWidth = qMax(captionWidth, l->sizeHint().width());
    for (QLabel* l : {Label1, Label2, Label3, Label4})
        l->setMinimumWidth(captionWidth);
    FaGetProvince1->setCaptionWidth(captionWidth);
    grid->addWidget(UseShipAddr, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Address1, 1, 1);
    grid->addWidget(Address2, 2, 1);
    grid->addWidget(Address3, 3, 1);
    // The province spans both columns; its own caption takes the column-0 width set above.
    grid->addWidget(FaGetProvince1, 4, 0, 1, 2);
    const std::pair<QLabel*, QWidget*> rows[] = {{Label2, ZipCode}, {Label3, Telephone}, {Label4, Fax}};
    int row = 5;
    for (const auto& [l, edit] : rows) {
        grid->addWidget(l, row, 0);
        // Left alignment keeps the fixed- and minimum-width entries from stretching across column
        // 1.
        grid->addWidget(edit, row++, 1, Qt::AlignLeft);
    }
    // Column 1 takes the spare width, so the address lines grow with the frame.
    grid->setColumnStretch(1, 1);
    setTabOrder(UseShipAddr, Address1);
    setTabOrder(Address1, Address2);
    setTabOrder(Address2, Address3);
    // Tab goes into the province's code edit rather than the frame itself.
    setTabOrder(Address3, FaGetProvince1->codeEdit());
    setTabOrder(FaGetProvince1->codeEdit(), ZipCode);
    setTabOrder(ZipCode, Telephone);
    setTabOrder(Telephone, Fax);

    // toggled fires for changes from code as well as clicks.
    connect(UseShipAddr, &QCheckBox::toggled, this, ui::guarded([this] { UseShipAddrClick(); }));
    // Runs once so the entries start out matching the box.
    UseShipAddrClick();
}

TFaGetCustomerShip::~TFaGetCustomerShip() = default;

void TFaGetCustomerShip::SetDataSet(data::DataSet* ship) {
    // The QPointer becomes null if the data set is destroyed; FrameEnter and FormClose then skip
    // it.
    ship_ = ship;
    for (ui::DbEdit* e : {Address1, Address2, Address3, ZipCode, Telephone, Fax})
        e->setDataSet(ship);
    FaGetProvince1->bind(ship, QStringLiteral("Province"));
}

data::DataSet* TFaGetCustomerShip::dataSet() const {
    return ship_;
}

void TFaGetCustomerShip::UseShipAddrClick() {
    const bool on = UseShipAddr->isChecked();
    // UseShipAddr is not in the list, so it stays enabled and can always turn the entries back on.
    const QList<QWidget*> entries{Label1, Address1,  Address2, Address3, FaGetProvince1, Label2, ZipCode,
                                  Label3, Telephone, Label4,   Fax};
    for (QWidget* w : entries)
        w->setEnabled(on);
}

void TFaGetCustomerShip::FrameEnter() {
    // edit is called only on an open data set.
    if (ship_ && ship_->isActive())
        ship_->edit();
    UseShipAddr->setFocus(Qt::OtherFocusReason);
}

// ----------------------------------------------------------------- dialog

TFrPoShip::TFrPoShip(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , FaGetCustomerShip1(new TFaGetCustomerShip(this))
    , keys_(new ui::FormKeys(this)) {
    setObjectName(QStringLiteral("FrPoShip"));
    FaGetCustomerShip1->setObjectName(QStringLiteral("FaGetCustomerShip1"));
    setWindowTitle(caption("ป้อนข้อมูลสถานที่ส่ง", "Delivery Place"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FaGetCustomerShip1);
    // The size is fixed from the hint once the layout holds the frame.
    setFixedSize(sizeHint());
    // Escape rejects, which still goes through done, so what was typed is posted before closing.
    keys_->onEscape = [this] { reject(); };
}

TFrPoShip::~TFrPoShip() = default;

void TFrPoShip::SetDataSet(data::DataSet* ship) {
    FaGetCustomerShip1->SetDataSet(ship);
}

void TFrPoShip::showEvent(QShowEvent* event) {
    ui::guardEvent([&] {
        QDialog::showEvent(event);
        if (!event->spontaneous())
            FormShow();
    });
}

void TFrPoShip::FormShow() {
    // The frame is all the dialog holds: showing the dialog enters it, which
    // puts the ship row into edit state.
    FaGetCustomerShip1->FrameEnter();
}

bool TFrPoShip::FormClose() {
    data::DataSet* ship = FaGetCustomerShip1->dataSet();
    // True with no data set or a closed one. Otherwise the result of posting the row.
    return !ship || !ship->isActive() || ui::updateRecord(*ship);
}

void TFrPoShip::done(int result) {
    ui::guardEvent([&] {
        // A failed post leaves the dialog open whatever result was asked for.
        if (FormClose())
            QDialog::done(result);
    });
}

} // namespace zelt::purchasing
