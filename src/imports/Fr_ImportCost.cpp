/*
 * Lets the user pick an import lot and opens its cost sheet. The lot frame writes the chosen lot's
 * Id into the one-row table QNull. The button commits any code still being typed and then opens
 * TFrShowImportCost modally with that Id. New is switched off after every new-document pass,
 * because the form only shows data.
 */
#include "imports/Fr_ImportCost.h"

#include "imports/Fr_ShowImportCost.h"
#include "lookup/Fa_GetMaster.h"
#include "platform/data/MemoryTable.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/StatusBar.h"
#include "shell/Dm_Config.h"

#include <QAction>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelt::imports {

TFrImportCost::TFrImportCost(QWidget* parent)
    : TFrForm(parent)
    , QNull(new data::MemoryTable(QStringLiteral("QNull"), this))
    , FaGetImportLotNo1(new lookup::TFaGetImportLotNo(this))
    , BtReport(new QPushButton(QString::fromUtf8("แสดงต้นทุน"), this)) {
    setObjectName(QStringLiteral("FrImportCost"));
    const bool english = shell::englishUser();
    setWindowTitle(english ? QStringLiteral("Import Cost") : QString::fromUtf8("ต้นทุนการนำเข้า"));
    if (english)
        BtReport->setText(QStringLiteral("Show Cost"));
    // The frame stores the chosen lot's Id in this single Id field.
    QNull->addField(QStringLiteral("Id"), data::ValueKind::Int);
    FaGetImportLotNo1->setObjectName(QStringLiteral("FaGetImportLotNo1"));
    FaGetImportLotNo1->bind(QNull, QStringLiteral("Id"));
    // Every lot, the closed ones too: their cost is still asked for.
    FaGetImportLotNo1->Code->setFilter(QString());
    // The frame's caption width is fixed at 110.
    FaGetImportLotNo1->setCaptionWidth(110);
    BtReport->setObjectName(QStringLiteral("BtReport"));
    BtReport->setAutoDefault(false);
    connect(BtReport, &QPushButton::clicked, this, ui::guarded(this, &TFrImportCost::BtReportClick));
    ClientLayout->addWidget(FaGetImportLotNo1);
    ClientLayout->addWidget(BtReport, 0, Qt::AlignLeft);
    ClientLayout->addStretch(1);
    setFieldOrder({FaGetImportLotNo1, BtReport});
    setFormSize(560, 210);
}

TFrImportCost::~TFrImportCost() = default;

void TFrImportCost::FormShow() {
    TFrForm::FormShow();
    if (shell::DMConfig)
        StatusBar1->setPanelText(0, shell::DMConfig->CompanyNameThai);
    // The row is opened after the inherited handler so that the frame has a row to write into,
    // before the code box takes focus.
    QNull->openOneRow();
    FaGetImportLotNo1->codeEdit()->setFocus();
}

void TFrImportCost::AcNewExecute() {
    TFrForm::AcNewExecute();
    // Nothing to create, delete or save: the sheet is only shown.
    AcNew->setEnabled(false);
}

void TFrImportCost::BtReportClick() {
    // The lot typed but not yet left is taken too.
    if (!FaGetImportLotNo1->Code->commit())
        return;
    TFrShowImportCost sheet(this);
    // The Id is 0 when no row exists. TFrShowImportCost loads only Ids above 0, so the sheet then
    // shows empty.
    sheet.ImportLotId = QNull->isEmpty() ? 0 : QNull->field(QStringLiteral("Id")).asInteger();
    ui::execDialog(sheet);
}

} // namespace zelt::imports
