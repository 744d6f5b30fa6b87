// The order form's lines and amounts: the grid wired to the line entry
// (TPoLines) and the totals (PoAmounts).
#include "platform/ui/EventGuard.h"
#include "purchasing/Fr_PoTran.h"

#include "lookup/Fa_GetDocument.h"
#include "lookup/Fa_GetMaster.h"
#include "lookup/Fa_GetParty.h"
#include "lookup/Fr_SearchProductService.h"
#include "lookup/Fr_SimpleSearch.h"
#include "lookup/KeptDialog.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/format/FloatFormat.h"
#include "platform/ui/DbNumberEdit.h"
#include "platform/ui/DocGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/StatusBar.h"
#include "purchasing/PoDocument.h"
#include "purchasing/PoGridLayout.h"
#include "shell/Dm_Config.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace zelt::purchasing {

namespace {

// Formats with thousands separators and two decimals, so 1234.5 shows as 1,234.50; the totals
// labels use it.
QString money(double value) {
    return format::formatFloat(u"#,##0.00", value);
}

} // namespace

// FormShow calls this right after it creates Doc. The grid and TPoLines work on the same lines
// query (QDt), so edits through the grid are what the line logic reads. Lines must exist before
// wireLines assigns its callbacks.
void TFrPoTran::bindDocument() {
    header_ = Doc->QHd;
    bindHeaderControls(Doc->QHd);
    DgDt->setDataSet(Doc->QDt);
    Lines = std::make_unique<TPoLines>(kind_, *Doc->QDt, *Doc->QHd);
    wireLines();
    wireHeaderEntries();
    wireLifecycle();
}

// The field that holds the line's code depends on the entry type chosen in EntryType; focusOn uses
// this to put the cursor on a refused line's code cell.
QString TFrPoTran::codeColumnFieldNow() const {
    return codeColumnField(EntryType->currentIndex());
}

// Connects two ways. Grid events go to TPoLines, and TPoLines calls back into the form: a layout
// change rebuilds the columns, an order change recalculates the totals, and status text goes to
// panel 1.
void TFrPoTran::wireLines() {
    for (const ui::GridEditor& e : poGridEditors())
        DgDt->defineEditor(e);
    Lines->onLayout = [this] { SetDgDtColumn(); };
    Lines->onOrderChanged = [this] { CalculateAll(); };
    Lines->onStatusText = [this](const QString& text) { StatusBar1->setPanelText(1, text); };
    connect(DgDt, &ui::DocGrid::editorExited, this, &TFrPoTran::lineExited);
    connect(DgDt, &ui::DocGrid::columnEntered, this, [this](const QString&) { Lines->ColumnEntered(); });
    // Only the unit and ship date cells fill anything in on entry; other fields are ignored here.
    connect(DgDt, &ui::DocGrid::editorEntered, this, [this](const QString& field) {
        if (field == QStringLiteral("UnitName"))
            Lines->UnitNameEnter();
        else if (field == QStringLiteral("ShipDate"))
            Lines->ShipDateDefault();
    });
    connect(DgDt, &ui::DocGrid::gridEntered, this, &TFrPoTran::gridEntered);
    connect(BtDeleteLine, &QPushButton::clicked, this, ui::guarded([this] { Lines->DeleteLine(); }));
    connect(EntryType, &QComboBox::currentIndexChanged, this, ui::guarded([this] { SetDgDtColumn(); }));
    // Each of the three discount rate and amount edits recalculates the whole order when editing
    // finishes.
    for (int n = 0; n < 3; ++n) {
        connect(DiscRate[n], &ui::DbNumberEdit::editingFinished, this,
                ui::guarded([this] { CalculateAll(); }));
        connect(DiscAmt[n], &ui::DbNumberEdit::editingFinished, this,
                ui::guarded([this] { CalculateAll(); }));
    }
    // A typed VAT total only re-evaluates whether it differs from the computed tax; it does not
    // recalculate the order.
    connect(TaxTotal, &ui::DbNumberEdit::editingFinished, this,
            ui::guarded(this, &TFrPoTran::TaxTotalChange));
    connect(TaxAdjusted, &QCheckBox::clicked, this, ui::guarded(this, &TFrPoTran::TaxAdjustedClick));

    // The searches of the code cells: what is chosen goes into the cell as if
    // typed, and the cell's check runs when the user leaves it.
    const auto simple = [](const char* caption, const char* table, const QString& condition,
                           const char* desc) {
        // Returns nullopt when the search is cancelled, so the cell keeps its text; otherwise the
        // chosen code goes into the cell.
        return [=]() -> std::optional<QString> {
            QString chosen;
            if (!lookup::showSimpleSearch(QString::fromUtf8(caption), QStringLiteral("Code"),
                                          QString::fromLatin1(table), condition, QString::fromLatin1(desc),
                                          chosen))
                return std::nullopt;
            return chosen;
        };
    };
    // The product search may hand back several products: one line each.
    DgDt->setColumnSearch(QStringLiteral("ProductCode"), [this]() -> std::optional<QString> {
        // The dialog is kept between uses, so its product type is set and its filter cleared on
        // every open.
        lookup::TFrSearchProductService& search = lookup::KeptDialog<lookup::TFrSearchProductService>::get();
        search.ProductTypeMode = kind_.typeCode;
        search.ProductTypeFilter.clear();
        if (ui::execDialog(search) != QDialog::Accepted || search.ChosenCodes.isEmpty())
            return std::nullopt;
        // One product fills the cell. With several, the open editor is cancelled and AddProducts
        // adds them; for three chosen codes it gets all three. nullopt then leaves the current
        // cell untouched.
        if (search.ChosenCodes.size() == 1)
            return search.ChosenCodes.first();
        DgDt->cancelEditor();
        Lines->AddProducts(search.ChosenCodes);
        return std::nullopt;
    });
    DgDt->setColumnSearch(
        QStringLiteral("WhCode"),
        simple("ค้นหาคลังสินค้า", "Warehouse", QStringLiteral("(Coalesce(islocation,'N') <> 'Y')"), "Name"));
    DgDt->setColumnSearch(QStringLiteral("LotCode"),
                          simple("ค้นหา Lot No.", "LotNo", QString(), "Description"));
}

// The value is read from the lines dataset rather than the editor, and the field just left picks
// the TPoLines handler. Nothing runs when there are no lines.
void TFrPoTran::lineExited(const QString& field, const QVariant& previous) {
    Q_UNUSED(previous);
    data::DataSet* lines = DgDt->dataSet();
    if (!Lines || !lines || !lines->isActive() || lines->isEmpty())
        return;
    const QVariant value = lines->field(field).value();
    const QString text = value.toString().trimmed();
    // A blank code moves the cursor to Quantity on the same row.
    if (field == codeColumnField(EntryType->currentIndex())) {
        if (Lines->CodeExit(EntryType->currentIndex(), text) == PoCodeResult::Blank)
            DgDt->setCurrentCell(DgDt->currentRow(), QStringLiteral("Quantity"));
    } else if (field == QStringLiteral("WhCode")) {
        Lines->WhCodeExit(text);
    } else if (field == QStringLiteral("LotCode")) {
        Lines->LotCodeExit(text);
    } else if (field == QStringLiteral("UnitName")) {
        Lines->UnitNameExit(text);
    } else if (field == QStringLiteral("QWeightSize")) {
        // Numeric cells go in as doubles; a null value reads as 0.
        Lines->QSizeExit(value.toDouble());
    } else if (field == QStringLiteral("Quantity")) {
        Lines->QQntyExit(value.toDouble());
    } else if (field == QStringLiteral("Price")) {
        Lines->EditPriceExit(value.toDouble());
    } else if (field == QStringLiteral("Total")) {
        Lines->TotalExit(value.toDouble());
    } else if (field == QStringLiteral("ShipDate")) {
        Lines->ShipDateDefault();
    }
}

// DgDtEnter decides whether lines may be entered yet. If the vendor or tax code is missing, focus
// goes back to that header entry instead of the grid.
void TFrPoTran::gridEntered() {
    if (!Lines)
        return;
    switch (Lines->DgDtEnter()) {
    case PoGridEntry::NoVendor:
        codeEditOfVendor()->setFocus();
        break;
    case PoGridEntry::NoTaxCode:
        FaGetTaxCode1->codeEdit()->setFocus();
        break;
    case PoGridEntry::Allowed:
        selectFirstEntryCell();
        break;
    }
}

void TFrPoTran::selectFirstEntryCell() {
    // From the second column on (the first is the line number): the first
    // cell the user can type in, so that typing starts the line.
    const int row = std::max(DgDt->currentRow(), 0);
    // If the current cell is past column 0 and editable, the cursor stays where it is.
    const QString current = DgDt->currentField();
    if (DgDt->columnOf(current) >= 1 &&
        DgDt->isCellEditable(DgDt->model()->index(row, DgDt->columnOf(current))))
        return;
    // If no cell in the row is editable, the cursor is left unchanged.
    for (int column = 1; column < DgDt->columns().size(); ++column) {
        if (DgDt->isCellEditable(DgDt->model()->index(row, column))) {
            DgDt->setCurrentCell(row, DgDt->fieldAt(column));
            return;
        }
    }
}

// Rebuilds the whole column set from a snapshot of the form's state. The current line's product
// type and lot control shape the layout, and an empty dataset leaves both at their defaults.
void TFrPoTran::SetDgDtColumn() {
    data::DataSet* lines = DgDt->dataSet();
    if (!lines || !lines->isActive())
        return;
    StatusBar1->setPanelText(1, QString());
    if (Lines)
        Lines->UnitNameEnter();
    PoGridState state;
    state.kind = kind_;
    state.thaiLanguage = !english();
    state.entryType = EntryType->currentIndex();
    state.linesLocked = LinesLocked;
    state.showLineProject = ShowLineProject;
    state.showLineWorkOrder = ShowLineWorkOrder;
    if (!lines->isEmpty()) {
        state.productType = lines->field(QStringLiteral("ProductType")).asString().trimmed();
        state.lotControl = lines->field(QStringLiteral("LotControl")).asString().trimmed();
    }
    DgDt->setColumns(purchasing::SetDgDtColumn(state));
    // The discount amounts stay visible while the lines are locked; showDiscountAmounts keeps the
    // same rule when F11 or the button is released.
    DgDt->setColumnVisible(QStringLiteral("DiscountAmt"), LinesLocked);
}

// The check box is copied into the document first, so the calculation sees whether the VAT was
// typed over.
void TFrPoTran::CalculateAll() {
    if (!Doc || !Doc->QHd->isActive() || Doc->QHd->isEmpty())
        return;
    Doc->TaxAdjusted = TaxAdjusted->isChecked();
    Doc->calculate();
    showTotals();
}

// Shows the totals already in Doc without recalculating; NumberStep uses this for a stored order.
void TFrPoTran::showTotals() {
    const PoTotals& t = Doc->Totals;
    SumDiscount->setText(money(t.sumDiscount));
    AmountProduct->setText(money(t.amountProduct));
    showTaxAdjusted(t.taxAdjusted, t.taxCal);
}

// When adjusted, the VAT total turns red; otherwise it takes the form's normal text colour.
void TFrPoTran::showTaxAdjusted(bool adjusted, double taxCal) {
    TaxAdjusted->setChecked(adjusted);
    TaxAdjusted->setText(taxAdjustedCaption(adjusted, taxCal, english()));
    QPalette p = TaxTotal->palette();
    p.setColor(QPalette::Text, adjusted ? QColor(Qt::red) : palette().color(QPalette::Text));
    TaxTotal->setPalette(p);
}

// Compares the VAT in the header with the computed TaxCal and stores the result in the document
// and on screen. Nothing runs while the header is inactive or empty.
void TFrPoTran::TaxTotalChange() {
    if (!header_ || !header_->isActive() || header_->isEmpty())
        return;
    const double taxCal = header_->field(QStringLiteral("TaxCal")).asFloat();
    const bool adjusted = vatAdjusted(header_->field(QStringLiteral("TaxTotal")).asFloat(), taxCal);
    if (Doc)
        Doc->TaxAdjusted = adjusted;
    showTaxAdjusted(adjusted, taxCal);
}

// showTaxAdjusted sets the box back to what the amounts show, undoing the click's toggle.
void TFrPoTran::TaxAdjustedClick() {
    // The box only tells whether the VAT was typed over; it cannot be set
    // by hand.
    TaxTotalChange();
}

} // namespace zelt::purchasing
