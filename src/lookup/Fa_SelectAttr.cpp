/*
 * Builds the attribute range grid. A cached query lists each attribute group of the product,
 * vendor or customer tables once, with two empty text columns for a begin and an end code, and a
 * DocGrid edits them. Reload rebuilds the statement's tail from the subclass's GroupFilter and
 * binds its parameters before opening. Ranges commits any open editor and reads every row back.
 * Key handling, the validator and the column redirects keep the cursor in the code columns and
 * limit input to upper-case letters and digits. SearchCode fills a cell from the group's code
 * search dialog.
 */
#include "lookup/Fa_SelectAttr.h"

#include "platform/data/Query.h"
#include "platform/ui/DocGrid.h"
#include "platform/ui/Modal.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QValidator>

namespace zelt::lookup {

namespace {

const QString kGroup = QStringLiteral("Description");
const QString kBegin = QStringLiteral("BeginAttrCode");
const QString kEnd = QStringLiteral("EndAttrCode");

// Names are compared case-insensitively with the two code column names; the group column and any
// other field are not code fields.
bool isCodeField(const QString& field) {
    return field.compare(kBegin, Qt::CaseInsensitive) == 0 || field.compare(kEnd, Qt::CaseInsensitive) == 0;
}

// What an attribute code may hold: letters and digits, upper case.
bool codeCharacter(QChar c) {
    // Any Unicode letter or digit passes here; upper-casing is done by the validator.
    return c.isLetterOrNumber();
}

class AttrCodeValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        Q_UNUSED(pos);
        // The input is upper-cased in place, so "ab1" shows as "AB1". A single other character,
        // such as '-', makes the whole input Invalid.
        input = input.toUpper();
        for (QChar c : std::as_const(input))
            if (!codeCharacter(c))
                return Invalid;
        return Acceptable;
    }
};

// The group column: read only, grey, right-aligned.
class GroupColumnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = QColor(Qt::lightGray);
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

} // namespace

TFaSelectAttr::TFaSelectAttr(AttrOf of, const char* groupTitle, const char* englishTitle, QWidget* parent)
    : QFrame(parent)
    , Of(of) {
    const AttrTables tables = attrTables(of);
    // The database may still be missing here; Reload sets it from DM when the query has none.
    QAttrGroup = new data::Query(shell::DM ? shell::DM->DMdata : nullptr, QString(), this);
    // Typed codes are held in the query's cache. This file writes them with setCell and reads them
    // back in Ranges.
    QAttrGroup->setCachedUpdates(true);
    // Joined to no code at all (Id = 0), so that each group is listed once
    // with two empty code columns of the codes' type.
    QAttrGroup->sql() = QStringList{
        QStringLiteral("Select G.Id, G.Code, G.Description, C.Code As BeginAttrCode, C.Code As EndAttrCode"),
        QStringLiteral("From %1 G Left Join %2 C On (C.%1 = G.Id) And (C.Id = 0)")
            .arg(tables.groupTable, tables.codeTable)};
    // Both code columns are set to text, the kind typed and chosen codes are written as.
    QAttrGroup->setFieldKind(kBegin, data::ValueKind::Text);
    QAttrGroup->setFieldKind(kEnd, data::ValueKind::Text);

    DgSelectAttr = new ui::DocGrid(this);
    DgSelectAttr->setInsertAllowed(false);
    DgSelectAttr->setDeleteAllowed(false);
    ui::GridEditor code = ui::GridEditor::code(QStringLiteral("AttrCode"));
    // Typed codes are cut at kCodeSize, which is 20 characters.
    code.maxLength = kCodeSize;
    DgSelectAttr->defineEditor(code);
    // Column 0 is the group description, the first column SetTitles defines.
    DgSelectAttr->setItemDelegateForColumn(0, new GroupColumnDelegate(DgSelectAttr));
    SetTitles(shell::caption(groupTitle, englishTitle), shell::caption("เริ่มต้น", "From"),
              shell::caption("สิ้นสุด", "To"));
    DgSelectAttr->setDataSet(QAttrGroup);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DgSelectAttr);

    // Each key press in the grid goes through KeyDown first; an answer of true consumes the key.
    DgSelectAttr->onKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        return KeyDown(key, modifiers);
    };
    connect(DgSelectAttr, &ui::DocGrid::searchRequested, this, &TFaSelectAttr::SearchCode);
    connect(DgSelectAttr, &ui::DocGrid::gridEntered, this, &TFaSelectAttr::EnterGrid);
    // Entering the group column moves the cursor on to the same row's begin code, so only code
    // columns take the cursor.
    connect(DgSelectAttr, &ui::DocGrid::columnEntered, this, [this](const QString& field) {
        if (!isCodeField(field))
            DgSelectAttr->setCurrentCell(DgSelectAttr->currentRow(), kBegin);
    });
    // The validator is attached each time an editor opens. It is parented to that editor and goes
    // with it.
    connect(DgSelectAttr, &ui::DocGrid::editorEntered, this, [this] {
        if (auto* line = qobject_cast<QLineEdit*>(DgSelectAttr->currentEditor()))
            line->setValidator(new AttrCodeValidator(line));
    });
}

TFaSelectAttr::~TFaSelectAttr() = default;

void TFaSelectAttr::SetTitles(const QString& group, const QString& begin, const QString& end) {
    // The code columns name the AttrCode editor defined in the constructor.
    DgSelectAttr->setColumns({{kGroup, 24, true, QString(), group},
                              {kBegin, 12, false, QStringLiteral("AttrCode"), begin},
                              {kEnd, 12, false, QStringLiteral("AttrCode"), end}});
}

void TFaSelectAttr::Reload() {
    // An open editor is dropped, not committed, so what was typed is lost along with the old rows.
    DgSelectAttr->cancelEditor();
    QAttrGroup->close();
    // Keeps the Select and From lines and drops the filter and order lines of the previous Reload.
    // Example for products: Select, From, "Where (Coalesce(G.ProductType,'P') = :ProductType)",
    // then "Order By G.Description".
    QAttrGroup->sql().resize(2);
    QAttrGroup->sql() << GroupFilter() << QStringLiteral("Order By G.Description");
    // Parameters are bound only after the filter lines are in the statement.
    BindGroupFilter();
    if (!QAttrGroup->database() && shell::DM)
        QAttrGroup->setDatabase(shell::DM->DMdata);
    QAttrGroup->open();
}

QVector<AttrRange> TFaSelectAttr::Ranges() {
    QVector<AttrRange> out;
    // Before the first Reload the query is closed and the answer is empty.
    if (!QAttrGroup->isActive())
        return out;
    DgSelectAttr->commitEditor();
    // An edited row is posted so its codes are in the cache before the rows are read.
    QAttrGroup->checkBrowseOrPost();
    const int code = QAttrGroup->fieldIndex(QStringLiteral("Code"));
    const int begin = QAttrGroup->fieldIndex(kBegin);
    const int end = QAttrGroup->fieldIndex(kEnd);
    // Every group row comes back, including rows with both codes empty.
    for (int row = 0; row < QAttrGroup->recordCount(); ++row)
        out.push_back({QAttrGroup->cell(row, code).toString().trimmed(),
                       QAttrGroup->cell(row, begin).toString().trimmed(),
                       QAttrGroup->cell(row, end).toString().trimmed()});
    return out;
}

void TFaSelectAttr::SearchCode(const QString& field) {
    // Runs only in a code column and on a listed group row.
    if (!isCodeField(field) || !QAttrGroup->isActive() || QAttrGroup->isEmpty())
        return;
    // What was typed is kept unless a code is chosen.
    if (!DgSelectAttr->commitEditor())
        return;
    // The row is taken before the modal dialog, so the code goes to the row the search was opened
    // on.
    const int row = QAttrGroup->recNo();
    std::unique_ptr<TFrSearchAttrCode> search = makeAttrCodeSearch(Of, window());
    // The current group's Id is handed to the search.
    search->AttrGroupId = QAttrGroup->field(QStringLiteral("Id")).asInteger();
    // Cancel leaves the cell as it was committed above.
    if (ui::execDialog(*search) != QDialog::Accepted)
        return;
    QAttrGroup->setCell(row, QAttrGroup->fieldIndex(field), search->ChosenCode);
    // The cursor returns to the filled cell.
    DgSelectAttr->setCurrentCell(row, field);
}

bool TFaSelectAttr::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const QString field = DgSelectAttr->currentField();
    if (!isCodeField(field))
        return false;
    // The mask of the code columns: a character other than a letter or a
    // digit is not taken.
    const bool character = key >= Qt::Key_Space && key < Qt::Key_Escape &&
                           !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Keys above 0xFFFF do not fit a QChar and are swallowed as well. Example: '-' (0x2D) is
    // consumed here, while 'a' passes and the validator makes it 'A'.
    if (character && (key > 0xFFFF || !codeCharacter(QChar(key))))
        return true;
    // With StayOnRow set, Enter in the end code returns to the same row's begin code. Otherwise
    // the grid's own Enter handling runs.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && StayOnRow &&
        field.compare(kEnd, Qt::CaseInsensitive) == 0) {
        if (DgSelectAttr->commitEditor())
            DgSelectAttr->setCurrentCell(DgSelectAttr->currentRow(), kBegin);
        // The key is consumed even when the commit fails, so the cursor stays in the end code.
        return true;
    }
    return false;
}

void TFaSelectAttr::EnterGrid() {
    if (!isCodeField(DgSelectAttr->currentField()))
        DgSelectAttr->setCurrentCell(qMax(0, DgSelectAttr->currentRow()), kBegin);
}

// ----------------------------------------------------------- the three kinds

TFaSelectProdAttr::TFaSelectProdAttr(QWidget* parent)
    : TFaSelectAttr(AttrOf::Product, "คุณสมบัติสินค้า", "Product Attribute", parent) {
    setObjectName(QStringLiteral("FaSelectProdAttr"));
    DgSelectAttr->setObjectName(QStringLiteral("DgSelectProdAttr"));
    QAttrGroup->setObjectName(QStringLiteral("QProdAttrGroup"));
    StayOnRow = true;
}

QStringList TFaSelectProdAttr::GroupFilter() const {
    // A group with no ProductType counts as 'P', so untyped groups are listed for the default
    // product type.
    return {QStringLiteral("Where (Coalesce(G.ProductType,'P') = :ProductType)")};
}

void TFaSelectProdAttr::BindGroupFilter() {
    // ProductType is read at each Reload, so a change takes effect only at the next one.
    QAttrGroup->setParam(QStringLiteral("ProductType"), ProductType);
}

TFaSelectVendorAttr::TFaSelectVendorAttr(QWidget* parent)
    : TFaSelectAttr(AttrOf::Vendor, "คุณสมบัติ", "Attribute", parent) {
    setObjectName(QStringLiteral("FaSelectVendorAttr"));
    DgSelectAttr->setObjectName(QStringLiteral("DgSelectVendorAttr"));
    QAttrGroup->setObjectName(QStringLiteral("QVenAttrGroup"));
}

TFaSelectCustomerAttr::TFaSelectCustomerAttr(QWidget* parent)
    : TFaSelectAttr(AttrOf::Customer, "คุณสมบัติ", "Attribute", parent) {
    setObjectName(QStringLiteral("FaSelectCustomerAttr"));
    DgSelectAttr->setObjectName(QStringLiteral("DgSelectCustomerAttr"));
    QAttrGroup->setObjectName(QStringLiteral("QCusAttrGroup"));
}

} // namespace zelt::lookup
