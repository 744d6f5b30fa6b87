// The product search at work: the search itself, the type and group codes,
// the picture, the work orders of a product, the keys and the choice.
#include "lookup/Fr_SearchProductService.h"
#include "platform/ui/EventGuard.h"

#include <QApplication>

#include "lookup/Fa_GetMaster.h"
#include "lookup/Fr_PreviewDetailMfg.h"
#include "lookup/Fr_SearchMasters.h"
#include "lookup/KeptDialog.h"
#include "platform/data/Database.h"
#include "platform/data/MemoryTable.h"
#include "platform/data/Query.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ResultGrid.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zelt::lookup {

namespace {

// Turns a UTF-8 literal into a QString; the Thai captions and messages of this file pass through
// it.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Reads the integer in field of the table's current row, or 0 when the table holds no row, so a
// type or group box left blank yields 0.
int idOf(data::MemoryTable& table, const char* field) {
    return table.isEmpty() ? 0 : table.field(QLatin1String(field)).asInteger();
}

} // namespace

// ---------------------------------------------------------------- searching

ProductSearchInput TFrSearchProductService::SearchInput() const {
    // Gathers the boxes and the caller's inputs into one value that BtSearchClick hands to
    // refusedSize and buildProductSearch; nothing here touches the query.
    ProductSearchInput in;
    in.layout = layout_;
    in.method = SearchMethod->currentIndex();
    in.code = Code->text();
    in.name = ProductName->text();
    in.sizeW = Size_W->text();
    in.sizeL = Size_L->text();
    in.sizeH = Size_H->text();
    in.typeItem = SelectedType();
    in.productTypeFilter = ProductTypeFilter;
    in.pTypeId = idOf(*MData, "PType");
    in.pGroupId = idOf(*MData2, "PGroup");
    in.showBlocked = ShowBlocked;
    in.masterCodeFilter = MasterCodeFilter;
    in.runYear = runYear_;
    // True only when the company database is named RVK and the user code begins with CUSTOMER,
    // both case-insensitive; false whenever DM or DMConfig is unset.
    in.customerGoodsOnly =
        shell::DM && shell::DMConfig &&
        shell::DM->DatabaseName.compare(QStringLiteral("RVK"), Qt::CaseInsensitive) == 0 &&
        shell::DMConfig->UserCode.startsWith(QStringLiteral("CUSTOMER"), Qt::CaseInsensitive);
    // Called on every search, so the attribute rows are read as they stand at that moment; an
    // unset callback leaves in.attributes as default-constructed.
    if (AttributeCondition)
        in.attributes = AttributeCondition();
    return in;
}

void TFrSearchProductService::BtSearchClick() {
    // A type or group code typed and not yet left is taken first.
    PType->resolve();
    PGroup->resolve();
    // Read after both resolve calls so the codes just entered are part of the input.
    const ProductSearchInput in = SearchInput();
    // A size that is not a number is said before anything runs.
    if (const std::optional<QString> box = refusedSize(in)) {
        // refusedSize gives the object name of the offending box, and its caption is the label
        // named with "Lb" in front, e.g. "Size_W" gives "LbSize_W".
        QLineEdit* edit = findChild<QLineEdit*>(*box);
        const QString caption = findChild<QLabel*>(QStringLiteral("Lb") + *box)->text();
        ui::showMessage(EnglishCaptions()
                            ? QStringLiteral("%1 must be a number: %2").arg(caption, edit->text())
                            : s("%1 ต้องเป็นตัวเลข : %2").arg(caption, edit->text()),
                        this);
        edit->setFocus();
        edit->selectAll();
        return;
    }
    // Focus goes back to the code box before the query runs, but only when that box is enabled.
    if (Code->isEnabled())
        Code->setFocus();
    // The query is closed before its statement and parameters are replaced.
    QSearch->close();
    // The company database is attached the first time it is missing; with neither it nor DM the
    // search throws instead of running.
    if (!QSearch->database() && shell::DM)
        QSearch->setDatabase(shell::DM->DMdata);
    if (!QSearch->database())
        throw data::DatabaseError(QStringLiteral("The product search has no company database"));
    // The statement is built for the database's dialect; its lines replace the SQL, each named
    // parameter is bound, and the base class then runs the query.
    const ProductSearchStatement st = buildProductSearch(in, QSearch->database()->dialect());
    QSearch->sql() = st.lines;
    for (int i = 0; i < st.params.count(); ++i)
        QSearch->setParam(st.params.at(i).name, st.params.at(i).value);
    TFrSearch::BtSearchClick();
}

// Kept in DM as LastProductName; eventFilter calls this when the name box loses focus.
void TFrSearchProductService::ProductNameExit() {
    if (shell::DM)
        shell::DM->LastProductName = ProductName->text();
}

// Kept in DM as LastProductCode; eventFilter calls this when the code box loses focus.
void TFrSearchProductService::CodeExit() {
    if (shell::DM)
        shell::DM->LastProductCode = Code->text();
}

// --------------------------------------------------------- type and group

void TFrSearchProductService::searchMisc(const QString& thai, const QString& english, const char* group,
                                         ui::DbIdLookup& box) {
    // One TFrSearchMisc serves both the type and the group search; its title, group code and
    // return field are set again before each opening.
    if (!miscSearch_)
        miscSearch_ = new TFrSearchMisc(this);
    miscSearch_->setWindowTitle(EnglishCaptions() ? english : thai);
    miscSearch_->GroupCode = QString::fromLatin1(group);
    miscSearch_->ReturnField = QStringLiteral("Code");
    // Cancelling leaves the box as it was.
    if (ui::execDialog(*miscSearch_) != QDialog::Accepted)
        return;
    // The chosen code is entered and resolved at once, then focus returns to that box.
    box.enterCode(miscSearch_->ReturnValue);
    box.resolve();
    box.setFocus();
}

void TFrSearchProductService::BtSearchPTypeClick() {
    searchMisc(s("ค้นหา ชนิดสินค้า"), QStringLiteral("Search Product Type"), "PTYPE", *PType);
}

void TFrSearchProductService::BtSearchPGroupClick() {
    searchMisc(s("ค้นหา กลุ่มสินค้า"), QStringLiteral("Search Product Group"), "PGROUP", *PGroup);
}

// ----------------------------------------------------------------- picture

void TFrSearchProductService::TogglePicture() {
    // After the toggle, DSearchDataChange loads the current row's picture when the panel has just
    // been shown.
    HidePanel->setVisible(!HidePanel->isVisible());
    DSearchDataChange();
}

// Returns at once while the panel is hidden, so moving through rows reads no files; a relative
// path from pictureFile is taken against WorkDir when one is set.
void TFrSearchProductService::DSearchDataChange() {
    if (!HidePanel->isVisible())
        return;
    QString file;
    if (QSearch->isActive() && !QSearch->isEmpty() && QSearch->hasField(QStringLiteral("Picture1")))
        file = pictureFile(PicturePath, QSearch->field(QStringLiteral("Picture1")).asString());
    if (!file.isEmpty() && QFileInfo(file).isRelative() && shell::DMConfig &&
        !shell::DMConfig->WorkDir.isEmpty())
        file = QDir(shell::DMConfig->WorkDir).filePath(file);
    // A missing or unreadable file leaves the panel empty; it is no error.
    QImage image;
    if (!file.isEmpty() && QFileInfo(file).isFile())
        image = QImageReader(file).read();
    if (image.isNull()) {
        ProductImage->clear();
        ProductImage->setToolTip(QString());
        return;
    }
    ProductImage->setPixmap(QPixmap::fromImage(image));
    ProductImage->setToolTip(QStringLiteral("Files : ") + file);
}

// ------------------------------------------------------------- work orders

void TFrSearchProductService::N1Click() {
    // The work-order preview needs a current row with a non-empty Code, which is trimmed and
    // upper-cased before being passed on.
    if (!QSearch->isActive() || QSearch->isEmpty()) {
        ui::showMessage(s("ไม่พบข้อมูลสินค้าที่ต้องการ !!"), this);
        return;
    }
    const QString code = QSearch->field(QStringLiteral("Code")).asString().trimmed().toUpper();
    if (code.isEmpty()) {
        ui::showMessage(s("ไม่มีข้อมูลรหัสสินค้า !!"), this);
        return;
    }
    TFrPreviewDetailMfg preview(this);
    preview.ProductCode = code;
    ui::execDialog(preview);
}

// ------------------------------------------------------------------- keys

void TFrSearchProductService::showEvent(QShowEvent* event) {
    // The filter is installed on the whole application while shown, so key and focus events of
    // every widget reach eventFilter; hideEvent removes it.
    qApp->installEventFilter(this);
    TFrSearch::showEvent(event);
}

void TFrSearchProductService::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    // Set back to true on hiding, so the next opening starts with the dialog's keys on.
    KeyPreview = true;
    TFrSearch::hideEvent(event);
}

bool TFrSearchProductService::eventFilter(QObject* watched, QEvent* event) {
    return ui::guardFilter([&] {
        // Focus-out on the name or code box stores its text; the event then goes on to the key
        // handling below.
        if (event->type() == QEvent::FocusOut) {
            if (watched == ProductName)
                ProductNameExit();
            else if (watched == Code)
                CodeExit();
        }
        auto* target = qobject_cast<QWidget*>(watched);
        // Anything other than a key press in this dialog's own window goes straight to the base
        // filter.
        if (event->type() != QEvent::KeyPress || !target || target->window() != this)
            return TFrSearch::eventFilter(watched, event);
        // The attribute grid keeps Enter and the arrows for itself, also where
        // its editor passes a key on to the grid's parents.
        const QWidget* focus = focusWidget();
        // In the grid means the key is aimed inside PanelProdAttr, or the focus is there and the
        // key reaches a widget outside the result grid; then TFrSearch's key handling is skipped.
        const bool inGrid =
            PanelProdAttr->isAncestorOf(target) || (focus && PanelProdAttr->isAncestorOf(focus) &&
                                                    target != DgSearch && !DgSearch->isAncestorOf(target));
        if (inGrid)
            return QDialog::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // F1 in the name box moves to the code box.
        if (key->key() == Qt::Key_F1 && target == ProductName) {
            Code->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_F12) {
            TogglePicture();
            return true;
        }
        return TFrSearch::eventFilter(watched, event);
    });
}

// ----------------------------------------------------------------- choosing

void TFrSearchProductService::done(int result) {
    // Rows are collected before TFrSearch::done, and ChosenCodes is filled only after it when the
    // base set a non-empty ReturnValue. Cancelling or an empty result leaves the list empty.
    // Example: with rows 5 and 2 selected and current row 2, the codes of rows 2 and 5 come out in
    // that order; with current row 7, only row 7 is returned.
    ui::guardEvent([&] {
        ChosenCodes.clear();
        QStringList chosen;
        if (result == QDialog::Accepted && QSearch->isActive() && !QSearch->isEmpty()) {
            // The selected rows when the choice is made on one of them;
            // otherwise the user has moved away from them, and the row the
            // choice is made on is chosen alone.
            QList<int> rows;
            for (const QModelIndex& i : DgSearch->selectionModel()->selectedRows())
                rows << i.row();
            if (const int current = QSearch->recNo(); !rows.contains(current))
                rows = {current};
            std::sort(rows.begin(), rows.end());
            const int f = QSearch->fieldIndex(QStringLiteral("Code"));
            for (const int row : rows)
                chosen << data::variantToString(QSearch->cell(row, f));
        }
        TFrSearch::done(result);
        if (!ReturnValue.isEmpty())
            ChosenCodes = chosen;
    });
}

// ---------------------------------------------------------- the kept dialog

std::optional<QString> showProductSearch(QWidget* parent, const QString& mode,
                                         const QString& productTypeFilter) {
    // A single dialog is kept for the whole run, and its inputs are reset on every call: blocked
    // products hidden and MasterCodeFilter "N".
    Q_UNUSED(parent); // kept for the run, as the frames' searches are
    TFrSearchProductService& dialog = KeptDialog<TFrSearchProductService>::get();
    dialog.ProductTypeMode = mode;
    dialog.ProductTypeFilter = productTypeFilter;
    dialog.ShowBlocked = false;
    dialog.MasterCodeFilter = QStringLiteral("N");
    // Gives nothing when cancelled or when no code came back.
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.ReturnValue.isEmpty())
        return std::nullopt;
    return dialog.ReturnValue;
}

void installProductSearch() {
    // Registers showProductSearch as the function the product frames call for their search.
    TFaGetProductService::setProductSearch(&showProductSearch);
}

} // namespace zelt::lookup
