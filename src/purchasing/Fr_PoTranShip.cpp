// The order form's delivery address: the button that opens the
// delivery-place dialog under its right end, and the button's face, green
// while the order is delivered to an address of its own.
#include "purchasing/Fr_PoTran.h"

#include "lookup/Fa_GetDocument.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Modal.h"
#include "purchasing/Fr_PoShip.h"
#include "shell/Dm_Config.h"

#include <QCheckBox>
#include <QPalette>
#include <QPushButton>

namespace zelt::purchasing {

QPushButton* TFrPoTran::buildShipButton() {
    BtShipAddr = new QPushButton(
        shell::englishUser() ? QStringLiteral("Ship To") : QString::fromUtf8("ที่ส่งสินค้า"), PnHeader);
    BtShipAddr->setObjectName(QStringLiteral("BtShipAddr"));
    BtShipAddr->setAutoDefault(false);
    connect(BtShipAddr, &QPushButton::clicked, this, ui::guarded([this] { BtShipAddrClick(); }));
    // Made with the form, hidden, for the whole run; it gets the order's
    // ship data set when the form is shown.
    FrPoShip = new TFrPoShip(this);
    FrPoShip->hide();
    return BtShipAddr;
}

void TFrPoTran::BtShipAddrClick() {
    if (!Doc)
        return;
    // The address belongs to the order of the number: a number skipped is
    // taken first. When that starts a blank order again there is no order
    // yet to deliver.
    if (Doc->NumberPending) {
        NumberStep(FaGetDocNo1->DocNo->text().trimmed());
        if (Doc->NumberPending)
            return;
    }
    ShowShipAddr();
    const QPoint at = BtShipAddr->mapToGlobal(QPoint(0, 0));
    FrPoShip->move(at.x() + BtShipAddr->width() - FrPoShip->width(), at.y() + BtShipAddr->height());
    ui::execDialog(*FrPoShip);
    Doc->UseShipAddr = FrPoShip->FaGetCustomerShip1->UseShipAddr->isChecked();
    ShowShipAddr();
}

void TFrPoTran::ShowShipAddr() {
    const bool on = Doc && Doc->UseShipAddr;
    FrPoShip->FaGetCustomerShip1->UseShipAddr->setChecked(on);
    QPalette face;
    if (on) {
        face.setColor(QPalette::Button, QColor(0, 128, 0));
        face.setColor(QPalette::ButtonText, Qt::white);
    }
    BtShipAddr->setPalette(face);
}

} // namespace zelt::purchasing
