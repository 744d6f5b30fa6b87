// The product search's components and their layout, the showing of the
// dialog with its captions and columns, and the product-type choice.
#include "lookup/Fr_SearchProductService.h"
#include "platform/ui/EventGuard.h"

#include "lookup/Fa_SelectAttr.h"
#include "lookup/ListSearchSql.h"
#include "platform/ui/DocGrid.h"

#include "lookup/Fr_SearchMasters.h"
#include "masters/MasterQuery.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/MemoryTable.h"
#include "platform/data/Query.h"
#include "platform/format/Convert.h"
#include "platform/format/FloatFormat.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/ResultGrid.h"
#include "platform/ui/StatusBar.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelt::lookup {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// There are five captions in each language, in the order of the radio buttons and their ids 0 to
// 4. The constructor and setEnglishCaptions index them by that id.
const char* const kTypeItemsThai[] = {"สินค้าสำเร็จรูป", "บริการ", "วัสดุ/เบ็ดเตล็ด", "วัตถุดิบ", "สินค้าสำเร็จรูป / วัตถุดิบ"};
const char* const kTypeItemsEnglish[] = {"Trade Product", "Service", "Misc", "Raw Material",
                                         "Finish Good/Raw Material"};

// The label is created with its parent, which owns it.
QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A size box takes at most 15 characters, at a fixed width of 70 pixels.
QLineEdit* sizeBox(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(15);
    e->setFixedWidth(70);
    return e;
}

// Builds a code box over one field of the id row ds. It looks up Id, Code and Description in Misc,
// filtered to one GroupCode, and gets no lookup database when DM is absent. Null is allowed.
ui::DbIdLookup* miscBox(const char* name, data::MemoryTable* ds, const QString& field, const char* group,
                        QWidget* parent) {
    auto* box = new ui::DbIdLookup(ds, field, parent);
    box->setObjectName(QLatin1String(name));
    box->setLookupDatabase(shell::DM ? shell::DM->DMdata : nullptr);
    box->setLookupTable(QStringLiteral("Misc"));
    box->setLookupFields(QStringLiteral("Id"), QStringLiteral("Code"), QStringLiteral("Description"));
    box->setFilter(QStringLiteral("GroupCode = :MiscGroup"),
                   {{QStringLiteral("MiscGroup"), QString::fromLatin1(group)}});
    box->setAllowNull(true);
    box->setFixedWidth(90);
    return box;
}

// NoFocus keeps the "..." buttons from taking the focus; the tab chain of the boxes is set at the
// end of the constructor.
QToolButton* searchButton(const char* name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Builds an in-memory table with one int field, opened at once so that FormShow can reset its row.
data::MemoryTable* idRow(const char* name, const char* field, QObject* parent) {
    auto* t = new data::MemoryTable(QLatin1String(name), parent);
    t->setObjectName(QLatin1String(name));
    t->addField(QLatin1String(field), data::ValueKind::Int);
    t->open();
    return t;
}

// Starts the row holding a chosen id again at 0: nothing chosen.
void resetIdRow(data::MemoryTable& table, const char* field) {
    // Emptying first keeps exactly one row, however often the dialog is shown.
    table.emptyTable();
    table.append();
    table.setValue(QLatin1String(field), 0);
    table.post();
}

} // namespace

TFrSearchProductService::TFrSearchProductService(QWidget* parent)
    : TFrSearch(parent) {
    setObjectName(QStringLiteral("FrSearchProductService"));
    setWindowTitle(s("ค้นหาสินค้า/บริการ"));
    setFixedSize(960, 600);
    ReturnField = QStringLiteral("Code");
    // The grid allows several selected rows at once.
    DgSearch->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // MData and MData2 each hold the single id row that the type box and the group box edit.
    MData = idRow("MData", "PType", this);
    MData2 = idRow("MData2", "PGroup", this);

    PanelCriteria = new QFrame(this);
    PanelCriteria->setObjectName(QStringLiteral("PanelCriteria"));
    PanelCriteria->setFrameShape(QFrame::StyledPanel);
    LbProductName = label("LbProductName", s("ชื่อสินค้า"), PanelCriteria);
    ProductName = new QLineEdit(PanelCriteria);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setMaxLength(60);
    ProductName->setToolTip(s("กด F1 ไปช่องรหัส"));
    LbProductName->setBuddy(ProductName);
    SearchMethod = new QComboBox(PanelCriteria);
    SearchMethod->setObjectName(QStringLiteral("SearchMethod"));
    SearchMethod->addItems({s("ขึ้นต้นด้วย"), s("ประกอบด้วย")});

    LbPType = label("LbPType", s("ชนิดสินค้า"), PanelCriteria);
    PType = miscBox("PType", MData, QStringLiteral("PType"), "PTYPE", PanelCriteria);
    BtSearchPType = searchButton("BtSearchPType", PanelCriteria);
    LbPGroup = label("LbPGroup", s("กลุ่มสินค้า"), PanelCriteria);
    PGroup = miscBox("PGroup", MData2, QStringLiteral("PGroup"), "PGROUP", PanelCriteria);
    BtSearchPGroup = searchButton("BtSearchPGroup", PanelCriteria);

    LbSize_W = label("LbSize_W", s("กว้าง"), PanelCriteria);
    Size_W = sizeBox("Size_W", PanelCriteria);
    LbSize_L = label("LbSize_L", s("ยาว"), PanelCriteria);
    Size_L = sizeBox("Size_L", PanelCriteria);
    LbSize_H = label("LbSize_H", s("สูง"), PanelCriteria);
    Size_H = sizeBox("Size_H", PanelCriteria);

    SelectProductType = new QGroupBox(s("ประเภทสินค้า"), PanelCriteria);
    SelectProductType->setObjectName(QStringLiteral("SelectProductType"));
    SelectProductTypeItems = new QButtonGroup(this);
    auto* typeLayout = new QVBoxLayout(SelectProductType);
    typeLayout->setContentsMargins(6, 2, 6, 2);
    typeLayout->setSpacing(0);
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(s(kTypeItemsThai[i]), SelectProductType);
        b->setObjectName(QStringLiteral("SelectProductType%1").arg(i));
        // The button id is the loop index, and SelectedType and setSelectedType use it as the
        // ProductTypeItem value.
        SelectProductTypeItems->addButton(b, i);
        typeLayout->addWidget(b);
        typeButtons_ << b;
    }

    PanelProdAttr = new QWidget(PanelCriteria);
    PanelProdAttr->setObjectName(QStringLiteral("PanelProdAttr"));
    PanelProdAttr->setMinimumWidth(300);
    auto* attrLayout = new QVBoxLayout(PanelProdAttr);
    attrLayout->setContentsMargins(0, 0, 0, 0);
    // The attribute ranges of the product type searched: the products with
    // an attribute in every filled range.
    FaSelectProdAttr1 = new TFaSelectProdAttr(PanelProdAttr);
    FaSelectProdAttr1->setObjectName(QStringLiteral("FaSelectProdAttr1"));
    attrLayout->addWidget(FaSelectProdAttr1);
    // Turns the attribute ranges into one condition. addAttrRangeConditions writes lines that may
    // start with "And "; that prefix is stripped and the lines are joined with " And ", so "And X"
    // and "And Y" become "X And Y". The parameters pass through unchanged, and when no line is
    // written the condition text is empty.
    AttributeCondition = [this] {
        BoundSql ranges;
        addAttrRangeConditions(ranges, QStringLiteral("P.Id"), QStringLiteral("ProductAttribute"),
                               QStringLiteral("Product"), FaSelectProdAttr1->Ranges());
        QStringList conditions;
        for (QString line : ranges.sql)
            conditions << line.remove(0, line.startsWith(QStringLiteral("And ")) ? 4 : 0);
        return BoundCondition{conditions.join(QStringLiteral(" And ")), ranges.params};
    };
    // Enter and the arrows move inside the attribute grid while it has the
    // focus.
    connect(FaSelectProdAttr1->DgSelectProdAttr, &ui::DocGrid::gridEntered, this,
            [this] { KeyPreview = false; });
    // Leaving the attribute grid gives Enter back to the dialog.
    connect(FaSelectProdAttr1->DgSelectProdAttr, &ui::DocGrid::gridExited, this,
            [this] { KeyPreview = true; });
    // Only an enabled change reloads; an empty type falls back to "P". When disabled, the panel
    // keeps its last groups.
    connect(this, &TFrSearchProductService::attributeGroupsChanged, FaSelectProdAttr1,
            [this](const QString& type, bool enabled) {
                if (!enabled)
                    return;
                FaSelectProdAttr1->ProductType = type.isEmpty() ? QStringLiteral("P") : type;
                FaSelectProdAttr1->Reload();
            });

    // Name and method, type and group, sizes on the left; the product type
    // choice and the attribute ranges on the right.
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(4);
    boxes->setVerticalSpacing(4);
    boxes->addWidget(LbProductName, 0, 0, Qt::AlignRight);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(ProductName, 1);
    nameRow->addWidget(SearchMethod);
    boxes->addLayout(nameRow, 0, 1);
    // Each code box sits with its "..." button and the box's description label, and the label
    // takes the spare width.
    const auto codeRow = [](ui::DbIdLookup* box, QToolButton* button) {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(box);
        row->addWidget(button);
        row->addWidget(box->descriptionLabel(), 1);
        return row;
    };
    boxes->addWidget(LbPType, 1, 0, Qt::AlignRight);
    boxes->addLayout(codeRow(PType, BtSearchPType), 1, 1);
    boxes->addWidget(LbPGroup, 2, 0, Qt::AlignRight);
    boxes->addLayout(codeRow(PGroup, BtSearchPGroup), 2, 1);
    auto* sizes = new QHBoxLayout;
    // Each size label becomes the buddy of its box, so its mnemonic moves the focus there.
    for (auto [l, e] :
         {std::pair{LbSize_W, Size_W}, std::pair{LbSize_L, Size_L}, std::pair{LbSize_H, Size_H}}) {
        l->setBuddy(e);
        sizes->addWidget(l);
        sizes->addWidget(e);
    }
    sizes->addStretch(1);
    boxes->addLayout(sizes, 3, 1);
    boxes->setColumnStretch(1, 1);
    // The stretch on the empty fifth row keeps the four rows of boxes at the top.
    boxes->setRowStretch(4, 1);
    auto* criteria = new QHBoxLayout(PanelCriteria);
    criteria->setContentsMargins(6, 4, 6, 4);
    criteria->addLayout(boxes, 1);
    criteria->addWidget(SelectProductType);
    criteria->addWidget(PanelProdAttr);

    // The picture panel starts hidden, and FormShow hides it again on each showing.
    HidePanel = new QFrame(this);
    HidePanel->setObjectName(QStringLiteral("HidePanel"));
    HidePanel->setFrameShape(QFrame::StyledPanel);
    HidePanel->setFixedWidth(260);
    LbImager = label("LbImager", QStringLiteral("ZELT IMAGER"), HidePanel);
    LbImager->setAlignment(Qt::AlignCenter);
    QFont bold = LbImager->font();
    bold.setBold(true);
    LbImager->setFont(bold);
    LbImageHeading = label("LbImageHeading", QStringLiteral("Image Preview"), HidePanel);
    LbImageHeading->setAlignment(Qt::AlignCenter);
    ProductImage = label("ProductImage", QString(), HidePanel);
    ProductImage->setScaledContents(true);
    ProductImage->setFixedSize(240, 240);
    auto* picture = new QVBoxLayout(HidePanel);
    picture->addWidget(LbImager);
    picture->addWidget(LbImageHeading);
    picture->addWidget(ProductImage, 0, Qt::AlignHCenter);
    picture->addStretch(1);
    HidePanel->hide();

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->addPanel(180)->setText(QStringLiteral("Preview Picture (F12)"));
    StatusBar1->addPanel(200, true)->setText(QStringLiteral("ZELT Product Search Manager"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(s("แสดงรายละเอียดการผลิต"));
    N1->setObjectName(QStringLiteral("N1"));
    // With a custom menu policy, the right-click handler connected below decides whether the menu
    // opens.
    DgSearch->setContextMenuPolicy(Qt::CustomContextMenu);

    // The grid and the picture side by side between the boxes and the bar.
    auto* main = static_cast<QVBoxLayout*>(layout());
    main->removeWidget(DgSearch);
    main->addWidget(PanelCriteria);
    auto* result = new QHBoxLayout;
    result->setSpacing(0);
    result->addWidget(DgSearch, 1);
    result->addWidget(HidePanel);
    main->addLayout(result, 1);
    main->addWidget(StatusBar1);

    // Sets the Tab order: name, code, method, type, group, the three sizes, then the grid.
    setTabOrder(ProductName, Code);
    setTabOrder(Code, SearchMethod);
    setTabOrder(SearchMethod, PType);
    setTabOrder(PType, PGroup);
    setTabOrder(PGroup, Size_W);
    setTabOrder(Size_W, Size_L);
    setTabOrder(Size_L, Size_H);
    setTabOrder(Size_H, DgSearch);

    // idClicked fires on a click, not on setChecked, so the type that FormShow checks does not run
    // SelectProductTypeClick.
    connect(SelectProductTypeItems, &QButtonGroup::idClicked, this,
            ui::guarded([this] { SelectProductTypeClick(); }));
    connect(BtSearchPType, &QToolButton::clicked, this,
            ui::guarded(this, &TFrSearchProductService::BtSearchPTypeClick));
    connect(BtSearchPGroup, &QToolButton::clicked, this,
            ui::guarded(this, &TFrSearchProductService::BtSearchPGroupClick));
    // The "..." button and the box's own search request open the same search.
    connect(PType, &ui::DbIdLookup::searchRequested, this, &TFrSearchProductService::BtSearchPTypeClick);
    connect(PGroup, &ui::DbIdLookup::searchRequested, this, &TFrSearchProductService::BtSearchPGroupClick);
    // Each move of the current row of the result calls DSearchDataChange.
    connect(QSearch, &data::DataSet::currentChanged, this, [this] { DSearchDataChange(); });
    connect(N1, &QAction::triggered, this, ui::guarded(this, &TFrSearchProductService::N1Click));
    // The production-details menu opens only in layouts that show work orders; in other layouts a
    // right click does nothing here.
    connect(DgSearch, &QWidget::customContextMenuRequested, this, ui::guarded([this](const QPoint& at) {
                if (layoutShowsWorkOrders(layout_))
                    PopupMenu1->popup(DgSearch->viewport()->mapToGlobal(at));
            }));
}

TFrSearchProductService::~TFrSearchProductService() = default;

// ------------------------------------------------------------------ showing

void TFrSearchProductService::FormShow() {
    // The base runs first, and then the id rows are reset to 0, so no type or group carries over
    // from an earlier showing. The configuration is read on every showing, so a changed layout
    // number takes effect the next time the dialog opens.
    TFrSearch::FormShow();
    resetIdRow(*MData, "PType");
    resetIdRow(*MData2, "PGroup");
    layout_ = masters::configValue(QStringLiteral("SearchProductNo")).toInt();
    runYear_ = masters::configValue(QStringLiteral("RunYear")).toInt();
    // Without DM, the stock mask falls back to "#,##0.##".
    onhandMask_ = shell::DM ? shell::DM->OnhandQtyMask() : QStringLiteral("#,##0.##");
    const bool english = EnglishCaptions();
    setColumns(english);
    if (english)
        setEnglishCaptions();

    // PicturePath comes from the configuration first. Only when that is blank, and the company
    // configuration is open and has the column, is it taken from there.
    PicturePath = masters::configValue(QStringLiteral("PicturePath")).toString().trimmed();
    if (PicturePath.isEmpty() && shell::DMConfig && shell::DMConfig->QCompanyConfig->isActive() &&
        shell::DMConfig->QCompanyConfig->hasField(QStringLiteral("PicturePath")))
        PicturePath =
            shell::DMConfig->QCompanyConfig->field(QStringLiteral("PicturePath")).asString().trimmed();
    HidePanel->hide();
    // A blank MasterCodeFilter becomes "N", while a value set by the caller is kept.
    if (MasterCodeFilter.trimmed().isEmpty())
        MasterCodeFilter = QStringLiteral("N");
    // ReturnField and the chosen codes are reset on each showing, so an earlier choice is not
    // handed back.
    ReturnField = QStringLiteral("Code");
    ChosenCodes.clear();

    // A configuration value of 1 selects the second method; any other value selects the first.
    SearchMethod->setCurrentIndex(
        masters::configValue(QStringLiteral("SearchProductMethod")).toInt() == 1 ? 1 : 0);
    restoreLastTexts();
    SelectProductType->setEnabled(true);
    // The attribute groups follow ProductTypeMode. When the mode maps to a type item, that button
    // is checked and the choice is locked unless the item is None. A mode with no item leaves the
    // buttons as they are and enabled.
    applyProductType(ProductTypeMode);
    if (const std::optional<ProductTypeItem> item = productTypeItemOf(ProductTypeMode)) {
        setSelectedType(*item);
        SelectProductType->setEnabled(*item == ProductTypeItem::None);
    }
    // The result is closed, so the list stays empty until a search runs.
    QSearch->close();
    ProductName->setFocus();
}

// Builds one grid column per entry of the layout's column list. Field names are compared in upper
// case, so "Price" and "PRICE" both get the price format, and the quantity fields go through
// stockText. The widths pass through SetColumnWidthsFittingTitles, which widens a column whose
// title would not fit.
void TFrSearchProductService::setColumns(bool english) {
    QVector<data::DataSetModel::Column> columns;
    QList<int> widths;
    for (const ProductSearchColumn& c : productSearchColumns(layout_)) {
        data::DataSetModel::Column column{c.field, english ? c.english : c.thai, true};
        const QString field = c.field.toUpper();
        if (field == QStringLiteral("PRICE"))
            column.format = [](const QVariant& v) { return format::formatFloat(u"#,##0.00", v.toDouble()); };
        else if (field == QStringLiteral("QNTY") || field == QStringLiteral("ONHAND") ||
                 field == QStringLiteral("WORKORDEROH") || field == QStringLiteral("PREISQTY") ||
                 field == QStringLiteral("WKISQTY") || field == QStringLiteral("OH_WKISQTY"))
            column.format = [this](const QVariant& v) { return stockText(v); };
        if (c.right)
            column.alignment = Qt::AlignRight;
        columns << column;
        widths << c.width;
    }
    DSearch->setColumns(columns);
    SetColumnWidthsFittingTitles(widths);
}

// A stock figure in the company's stock decimals; a text that is not a
// number (a unit name where the product has no stock row) as it stands.
QString TFrSearchProductService::stockText(const QVariant& value) const {
    // Null gives an empty cell. A string is parsed as a number, and if strToFloat throws
    // ConversionError it is shown trimmed, so " PCS " shows as "PCS". A formatted result that
    // trims to empty shows as "0".
    if (value.isNull())
        return {};
    double qty = 0;
    if (value.typeId() == QMetaType::QString) {
        try {
            qty = format::strToFloat(value.toString());
        } catch (const format::ConversionError&) {
            return value.toString().trimmed();
        }
    } else {
        qty = value.toDouble();
    }
    const QString text = format::formatFloat(onhandMask_, qty).trimmed();
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// This is called only for English. Nothing here switches back to the constructor's Thai captions,
// so a dialog once captioned in English keeps them.
void TFrSearchProductService::setEnglishCaptions() {
    setWindowTitle(QStringLiteral("Search Product Code"));
    setSearchLabel(*Label3, s("รหัส"), QStringLiteral("Code"), true);
    setSearchLabel(*LbProductName, s("ชื่อสินค้า"), QStringLiteral("Name"), true);
    setSearchLabel(*LbPType, s("ชนิดสินค้า"), QStringLiteral("Type"), true);
    setSearchLabel(*LbPGroup, s("กลุ่มสินค้า"), QStringLiteral("Group"), true);
    setSearchLabel(*LbSize_W, s("กว้าง"), QStringLiteral("Width"), true);
    setSearchLabel(*LbSize_L, s("ยาว"), QStringLiteral("Length"), true);
    setSearchLabel(*LbSize_H, s("สูง"), QStringLiteral("Height"), true);
    SearchMethod->setItemText(0, QStringLiteral("Start With"));
    SearchMethod->setItemText(1, QStringLiteral("Consist Of"));
    SelectProductType->setTitle(QStringLiteral("Product Kind"));
    // typeButtons_ holds the five buttons in id order, matching kTypeItemsEnglish.
    for (int i = 0; i < typeButtons_.size(); ++i)
        typeButtons_[i]->setText(QString::fromLatin1(kTypeItemsEnglish[i]));
    N1->setText(QStringLiteral("Show Production Details"));
}

void TFrSearchProductService::restoreLastTexts() {
    Code->clear();
    // With the ShowLastSearch flag set and DM present, the name and code come back from DM's last
    // product search; otherwise both boxes are emptied.
    const bool keep = masters::configFlagSet(QStringLiteral("ShowLastSearch")) && shell::DM;
    ProductName->setText(keep ? shell::DM->LastProductName : QString());
    Code->setText(keep ? shell::DM->LastProductCode : QString());
}

// ------------------------------------------------------------ product type

ProductTypeItem TFrSearchProductService::SelectedType() const {
    // checkedId is -1 when no button is checked, which maps to None; any other id is cast to the
    // enum.
    const int id = SelectProductTypeItems->checkedId();
    return id < 0 ? ProductTypeItem::None : ProductTypeItem(id);
}

// None clears every button. Any other item checks the button whose id is its value, and the
// exclusive group unchecks the rest.
void TFrSearchProductService::setSelectedType(ProductTypeItem item) {
    if (item == ProductTypeItem::None) {
        // An exclusive group cannot uncheck its last button by itself.
        SelectProductTypeItems->setExclusive(false);
        for (QAbstractButton* b : SelectProductTypeItems->buttons())
            b->setChecked(false);
        SelectProductTypeItems->setExclusive(true);
        return;
    }
    SelectProductTypeItems->button(int(item))->setChecked(true);
}

// The attribute groups of the mode's product type; none for miscellaneous
// charges.
void TFrSearchProductService::applyProductType(const QString& mode) {
    // Mode "M", in any case and with any blanks around it, disables the attribute panel. The
    // signal still goes out with enabled false, so the reload handler skips it.
    const bool enabled = mode.trimmed().toUpper() != QStringLiteral("M");
    PanelProdAttr->setEnabled(enabled);
    emit attributeGroupsChanged(attributeGroupType(mode), enabled);
}

// A click on a type sets the mode from the chosen item and re-applies the attribute groups. It
// then closes the result and restores the name and code texts, so the list is empty until the next
// search.
void TFrSearchProductService::SelectProductTypeClick() {
    ProductTypeMode = productTypeModeOf(SelectedType());
    applyProductType(ProductTypeMode);
    QSearch->close();
    restoreLastTexts();
    ProductName->setFocus();
}

} // namespace zelt::lookup
