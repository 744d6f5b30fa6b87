#pragma once

#include "lookup/Fr_Search.h"
#include "lookup/ProductSearchSql.h"

#include <QStringList>

#include <functional>

class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QMenu;
class QRadioButton;
class QToolButton;

namespace zelt::data {
class MemoryTable;
} // namespace zelt::data

namespace zelt::ui {
class DbIdLookup;
class StatusBar;
} // namespace zelt::ui

namespace zelt::lookup {

class TFaSelectProdAttr;

class TFrSearchMisc;

// The product search behind the product code fields of the document lines.
// The statement follows the company's search layout (Config.SearchProductNo)
// and the user's code, name, product type, sizes, product type and group
// codes and attribute ranges; ProductSearchSql builds it. F12 shows the
// chosen row's picture; on the manufacturing layouts the popup of the grid
// lists the product's open work orders.
//
// The caller sets the inputs, opens it modally (ui::execDialog) and on OK
// reads ReturnValue (the Code of the current row) or ChosenCodes (the codes
// of every row chosen: several may be selected with Shift or Ctrl).
class TFrSearchProductService : public TFrSearch {
    Q_OBJECT
public:
    explicit TFrSearchProductService(QWidget* parent = nullptr);
    ~TFrSearchProductService() override;

    // ---- inputs
    // "P"/"B" goods, "S" services, "M" miscellaneous, "R" raw material, "A"
    // goods and raw material (each fixes the product-type choice), empty:
    // the user chooses.
    QString ProductTypeMode;
    bool ShowBlocked = false;
    QString MasterCodeFilter; // the MasterCode a product must have; "N" when empty
    // The product types the caller takes (ProductSearchInput); empty: any.
    QString ProductTypeFilter;

    // ---- outputs after OK
    // The codes of the chosen rows in the order listed: the selected rows
    // when the choice is made on one of them, otherwise that row alone.
    QStringList ChosenCodes;

    // ---- components
    QFrame* PanelCriteria;
    QLabel* LbProductName;
    QLineEdit* ProductName;
    QComboBox* SearchMethod;
    QGroupBox* SelectProductType;
    QButtonGroup* SelectProductTypeItems;
    QLabel* LbPType;
    ui::DbIdLookup* PType;
    QToolButton* BtSearchPType;
    QLabel* LbPGroup;
    ui::DbIdLookup* PGroup;
    QToolButton* BtSearchPGroup;
    QLabel* LbSize_W;
    QLineEdit* Size_W;
    QLabel* LbSize_L;
    QLineEdit* Size_L;
    QLabel* LbSize_H;
    QLineEdit* Size_H;
    QFrame* HidePanel; // the picture panel, F12
    QLabel* LbImager;
    QLabel* LbImageHeading;
    QLabel* ProductImage;
    ui::StatusBar* StatusBar1;
    QMenu* PopupMenu1;
    QAction* N1;
    data::MemoryTable* MData;  // PType: the chosen product type's Misc id
    data::MemoryTable* MData2; // PGroup: the chosen product group's Misc id

    // The company's picture folder, read when shown.
    QString PicturePath;

    // ---- the attribute-range grid
    // The grid (FaSelectProdAttr1) is placed into the layout of this panel;
    // the dialog enables the panel, and turns its own keys off while the
    // focus is inside it so that Enter moves within the grid.
    QWidget* PanelProdAttr;
    TFaSelectProdAttr* FaSelectProdAttr1;
    // Asked at every search: the filled rows as a condition on P.Id with
    // its parameters; unset or empty text: no condition.
    std::function<BoundCondition()> AttributeCondition;

    // ---- handlers
    void FormShow() override;
    void BtSearchClick() override;
    void SelectProductTypeClick();
    void DSearchDataChange();
    void ProductNameExit();
    void CodeExit();
    void BtSearchPTypeClick();
    void BtSearchPGroupClick();
    void N1Click();
    // F12: shows or hides the picture panel.
    void TogglePicture();

    // The product-type item chosen now.
    ProductTypeItem SelectedType() const;
    // What the next search would be built from.
    ProductSearchInput SearchInput() const;
    // The company's search layout, read when shown.
    int SearchLayout() const { return layout_; }

    void done(int result) override;

signals:
    // The attribute groups to offer changed: those of the product type (as
    // attributeGroupType gives it); enabled is false for miscellaneous
    // charges, which have none.
    void attributeGroupsChanged(const QString& productType, bool enabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The dialog's own keys (F1, F12) and the boxes' exits are watched
    // while it is shown.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setSelectedType(ProductTypeItem item);
    void applyProductType(const QString& mode);
    void restoreLastTexts();
    void setColumns(bool english);
    void setEnglishCaptions();
    void searchMisc(const QString& thai, const QString& english, const char* group, ui::DbIdLookup& box);
    QString stockText(const QVariant& value) const;

    int layout_ = 0;
    int runYear_ = 0;
    QString onhandMask_;
    TFrSearchMisc* miscSearch_ = nullptr; // made at the first type or group search
    QList<QRadioButton*> typeButtons_;
};

// Opens the product search kept for the run with the product frame's mode
// and type filter; the chosen code, or nothing when none was chosen.
std::optional<QString> showProductSearch(QWidget* parent, const QString& mode,
                                         const QString& productTypeFilter);

// Makes the product frames (TFaGetProductService) open the product search;
// called once at start-up.
void installProductSearch();

} // namespace zelt::lookup
