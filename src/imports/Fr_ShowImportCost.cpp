/*
 * Shows the cost sheet of lot ImportLotId in a maximised window and lets the user print it.
 * ImportLotId must be set before the window is shown. Each show that does not come from the window
 * system runs FormShow. FormShow recomputes the sheet, reads the lot's code and description,
 * refills CostTable and rebuilds the grid's columns, widths and footer. BPrintClick hands
 * CostTable and the lot's details to the print preview.
 */
#include "imports/Fr_ShowImportCost.h"

#include "imports/CostSheetView.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/MemoryTable.h"
#include "platform/data/Query.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/ResultGrid.h"
#include "printing/CostSheetReport.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zelt::imports {

TFrShowImportCost::TFrShowImportCost(QWidget* parent)
    : QDialog(parent, Qt::Window)
    , DgCost(new ui::ResultGrid(this))
    , FtCost(new ui::GridFooter(DgCost, this))
    , BPrint(new QPushButton(QString::fromUtf8("พิมพ์ Cost Sheet"), this))
    , CostTable(new data::MemoryTable(QStringLiteral("CostTable"), this))
    , DCost(new data::DataSetModel(CostTable, this)) {
    setObjectName(QStringLiteral("FrShowImportCost"));
    const bool english = shell::englishUser();
    setWindowTitle(english ? QStringLiteral("Import Cost") : QString::fromUtf8("ต้นทุนการนำเข้า"));
    if (english)
        BPrint->setText(QStringLiteral("Print Cost Sheet"));
    setWindowState(Qt::WindowMaximized);
    DgCost->setObjectName(QStringLiteral("DgCost"));
    BPrint->setObjectName(QStringLiteral("BPrint"));
    BPrint->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BPrint);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(DgCost, 1);
    // No spacing, so the footer sits directly under the grid.
    layout->setSpacing(0);
    layout->addWidget(FtCost);
    connect(BPrint, &QPushButton::clicked, this, ui::guarded(this, &TFrShowImportCost::BPrintClick));
}

TFrShowImportCost::~TFrShowImportCost() = default;

void TFrShowImportCost::showEvent(QShowEvent* event) {
    ui::guardEvent([&] {
        QDialog::showEvent(event);
        // Spontaneous show events come from the window system, such as a restore after minimising.
        // Those redisplay the window without recomputing the sheet.
        if (!event->spontaneous())
            FormShow();
    });
}

// Everything is cleared first. Without a data module, or with an Id of 0 or below, an empty sheet
// is shown and every footer is blank.
void TFrShowImportCost::FormShow() {
    FtCost->clear();
    sheet_ = {};
    lotCode_.clear();
    lotDescription_.clear();
    if (shell::DM && ImportLotId > 0) {
        sheet_ = computeImportCost(*shell::DM->DMdata, ImportLotId);
        data::Query lot(shell::DM->DMdata);
        lot.sql() << QStringLiteral("Select Code, Description From ImportLotNo Where Id = :GetId");
        lot.setParam(QStringLiteral("GetId"), ImportLotId);
        lot.open();
        lotCode_ = lot.field(QStringLiteral("Code")).asString().trimmed();
        lotDescription_ = lot.field(QStringLiteral("Description")).asString().trimmed();
    }
    // With no lot this is the currency code of the default-constructed sheet.
    CostCurrencyCode = sheet_.currencyCode;
    fillCostTable(*CostTable, sheet_);

    // The columns, read-only; money shown with two decimals.
    QVector<data::DataSetModel::Column> columns;
    QList<int> widths;
    // The width of the digit zero is the unit for the widths in characters.
    const int charWidth = DgCost->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const bool english = shell::englishUser();
    for (const CostColumn& c : costColumns(CostCurrencyCode, english)) {
        data::DataSetModel::Column column{c.field, c.title, true, {}};
        // Code, ThaiName and Quantity keep their plain form; every other column gets the money
        // mask.
        if (c.field != QStringLiteral("Code") && c.field != QStringLiteral("ThaiName") &&
            c.field != QStringLiteral("Quantity"))
            column.format = ui::maskedNumber(QStringLiteral("#,##0.00"));
        columns << column;
        // The wider of the character width and the title wins. A width of 10 at 7 pixels a
        // character gives 82. A title 90 pixels wide gives 106, so that column is 106 wide.
        widths << qMax(c.width * charWidth + 12, DgCost->fontMetrics().horizontalAdvance(c.title) + 16);
    }
    DCost->setColumns(columns);
    DgCost->setDataSetModel(DCost);
    DgCost->setColumnWidths(widths);
    const QHash<QString, QString> footers = costFooters(sheet_);
    // Footers are set by column index. A field with no sum gets an empty string from value().
    for (int i = 0; i < columns.size(); ++i)
        FtCost->setText(i, footers.value(columns[i].field));
    // The first row is selected and the grid focused only when the table has rows.
    if (!CostTable->isEmpty()) {
        DgCost->selectRecord(0);
        DgCost->setFocus();
    }
}

void TFrShowImportCost::BPrintClick() {
    // With no configuration, the caption passed to the report is empty.
    const QString caption = shell::DMConfig ? shell::DMConfig->MenuCaption : QString();
    printing::previewCostSheet(this, CostTable, {caption, lotCode_, lotDescription_, CostCurrencyCode});
}

} // namespace zelt::imports
