/*
 * Lists the open work orders for one finished product, with ordered, finished and outstanding
 * quantities, and totals them below the list. It reuses TFrSearch: the constructor replaces
 * QSearch's statement with one keyed on :GetProdCode and sets the list's columns. It adds a
 * product line above the list and a footer of sums below it, and hides every header control except
 * Cancel, which FormShow renames "Close". The caller sets ProductCode before showing. FormShow
 * looks up the product through QGetProdDesc and runs the search. BtSearchClick sets the parameter,
 * reopens QSearch and then recomputes the sums over every row.
 */
#include "lookup/Fr_PreviewDetailMfg.h"

#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/format/FloatFormat.h"
#include "platform/ui/ResultGrid.h"
#include "shell/U_DM.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelt::lookup {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// What a work order asks for and what has been finished against it, both
// in the finished good's smallest unit.
const char* const kOrdered = "Coalesce(Hd.Quantity, 0) * (Select Coalesce(U.Fraction, 0) From ProductUnits U "
                             "Where U.Id = Hd.ProductUnits)";
// Finish rows of this work order for its own finished good, each as Quantity times Fraction. With
// no such rows the outer Coalesce gives 0. For example, finishes of 2 at fraction 12 and 3 at
// fraction 1 give 27. Against an order of 5 at fraction 12 (kOrdered 60), WorkQntyOnHand is 60 -
// 27 = 33.
const char* const kFinished =
    "Coalesce((Select Sum(Coalesce(F.Quantity, 0) * Coalesce(F.Fraction, 0)) "
    "From MFGFinishDt F Where F.WorkOrderHd = Hd.Id And F.Product = Hd.FinishedGoods), 0)";

} // namespace

TFrPreviewDetailMfg::TFrPreviewDetailMfg(QWidget* parent)
    : TFrSearch(parent) {
    setObjectName(QStringLiteral("FrPreviewDetailMfg"));
    setWindowTitle(s("รายละเอียดการสั่งผลิด"));
    setFixedSize(960, 420);
    ReturnField = QStringLiteral("WorkOrderNo");
    // The statement returns none of DelFlag, Clear or Active, so the base RowStyle never colours a
    // row and its colour legend would be misleading.
    DgSearch->setToolTip(QString());

    // This is the database the base constructor gave QSearch, which is null when shell::DM was
    // missing; FormShow sets it later in that case.
    data::Database* db = QSearch->database();
    QGetProdDesc = new data::Query(db, QStringLiteral("QGetProdDesc"), this);
    QGetProdDesc->setObjectName(QStringLiteral("QGetProdDesc"));
    QGetProdDesc->setSql(QStringLiteral(
        "Select P.*, (Select U.UnitName From ProductUnits U Where U.Product = P.Id And U.SmallUnitFlag = 'Y' "
        "Limit 1) AS UnitName From Product P Where P.Code = :GetProdCode"));

    // Work orders without a customer (made for stock) and products without
    // a product type are listed too.
    QSearch->setFetchOnDemand(false); // the sums need every row
    // A null Clear or DelFlag counts as 'N', so such orders stay in the list. The inner join on
    // Product drops work orders whose finished good is not in Product.
    QSearch->sql() = QStringList{
        QStringLiteral("Select Hd.WorkDate, Hd.WorkOrderNo, C.Code AS CusCode, C.Name AS CusName,"),
        QStringLiteral(
            "       (Select X.Code From Product X Where X.Id = Hd.FinishedGoods) AS FinishedGoodsCode,"),
        QStringLiteral(
            "       (Select X.ThaiName From Product X Where X.Id = Hd.FinishedGoods) AS FinishedGoodsName,"),
        QStringLiteral("       %1 AS WorkQnty,").arg(QLatin1String(kOrdered)),
        QStringLiteral("       %1 AS FinishedQnty,").arg(QLatin1String(kFinished)),
        QStringLiteral("       (Select SU.UnitName From ProductUnits SU Where SU.Product = Hd.FinishedGoods "
                       "And SU.SmallUnitFlag = 'Y' Limit 1) AS UnitName,"),
        QStringLiteral("       M.Description AS TypeName, So.SoNo,"),
        QStringLiteral("       (%1 - %2) AS WorkQntyOnHand")
            .arg(QLatin1String(kOrdered), QLatin1String(kFinished)),
        QStringLiteral("From WorkOrderHd Hd"),
        QStringLiteral("Left Join Customer C On (C.Id = Hd.Customer)"),
        QStringLiteral("Left Join SoHd So On (So.Id = Hd.SoHd)"),
        QStringLiteral("Inner Join Product P On (P.Id = Hd.FinishedGoods)"),
        QStringLiteral("Left Join Misc M On (M.Id = P.PType)"),
        QStringLiteral("Left Join BomHd B On (B.Id = Hd.BomHd)"),
        QStringLiteral("Where (Coalesce(Hd.Clear,'N') <> 'Y') And (Coalesce(Hd.DelFlag,'N') = 'N') "
                       "And (P.Code = :GetProdCode)"),
        QStringLiteral("Order By FinishedGoodsCode, Hd.WorkDate"),
    };
    // A null quantity shows as an empty cell rather than as 0.
    const auto quantity = [](const QVariant& v) {
        return v.isNull() ? QString() : format::formatFloat(u"#,##0.##;-#,##0.##", v.toDouble());
    };
    DSearch->setColumns(
        {{QStringLiteral("WorkDate"), s("วันที่สั่งผลิต"), true},
         {QStringLiteral("WorkOrderNo"), s("เลขที่สั่งผลิต"), true},
         {QStringLiteral("SoNo"), s("เลขที่สั่งขาย"), true},
         {QStringLiteral("CusCode"), s("รหัสลูกค้า"), true},
         {QStringLiteral("CusName"), s("ชื่อลูกค้า"), true},
         {QStringLiteral("WorkQnty"), s("จำนวนสั่งผลิต"), true, quantity, Qt::AlignRight},
         {QStringLiteral("FinishedQnty"), s("จำนวนผลิตเสร็จ"), true, quantity, Qt::AlignRight},
         {QStringLiteral("WorkQntyOnHand"), s("จำนวนคงค้าง"), true, quantity, Qt::AlignRight}});
    // Each width is in the order of the columns above and is raised to the title's text width plus
    // 14 when the title needs more room.
    SetColumnWidthsFittingTitles({76, 128, 122, 85, 214, 73, 81, 71});

    LbProduct = new QLabel(this);
    LbProduct->setObjectName(QStringLiteral("LbProduct"));
    LbProduct->setContentsMargins(6, 4, 6, 4);
    PanelFooter = new QFrame(this);
    PanelFooter->setObjectName(QStringLiteral("PanelFooter"));
    PanelFooter->setFrameShape(QFrame::StyledPanel);
    LbWorkQnty = new QLabel(PanelFooter);
    LbWorkQnty->setObjectName(QStringLiteral("LbWorkQnty"));
    LbFinishedQnty = new QLabel(PanelFooter);
    LbFinishedQnty->setObjectName(QStringLiteral("LbFinishedQnty"));
    LbWorkQntyOnHand = new QLabel(PanelFooter);
    LbWorkQntyOnHand->setObjectName(QStringLiteral("LbWorkQntyOnHand"));
    auto* footer = new QHBoxLayout(PanelFooter);
    footer->setContentsMargins(6, 2, 6, 2);
    for (QLabel* l : {LbWorkQnty, LbFinishedQnty, LbWorkQntyOnHand})
        footer->addWidget(l, 1);
    // The base layout holds the header at index 0 and the list at 1, so inserting at 1 puts the
    // product line between them, and the footer goes below the list.
    auto* main = static_cast<QVBoxLayout*>(layout());
    main->insertWidget(1, LbProduct);
    main->addWidget(PanelFooter);

    for (QWidget* w : std::initializer_list<QWidget*>{Label3, Code, BtSearch, BtOk})
        w->hide();
    // The stretch at the front of the header pushes the only visible button, Cancel, to the right.
    static_cast<QHBoxLayout*>(PanelHeader->layout())->insertStretch(0, 1); // "Close" on the right
}

void TFrPreviewDetailMfg::FormShow() {
    TFrSearch::FormShow();
    BtCancel->setText(QStringLiteral("Close"));
    DgSearch->setToolTip(QString());
    // QGetProdDesc is given the database here when it had none at construction.
    if (!QGetProdDesc->database() && shell::DM)
        QGetProdDesc->setDatabase(shell::DM->DMdata);
    // The query is closed first so that the reopen uses the new code.
    QGetProdDesc->close();
    QGetProdDesc->setParam(QStringLiteral("GetProdCode"), ProductCode);
    QGetProdDesc->open();
    // An unknown product code leaves the label blank.
    LbProduct->setText(QGetProdDesc->isEmpty()
                           ? QString()
                           : s("รหัสสินค้า : ") + ProductCode.trimmed() + s("   ชื่อสินค้า : ") +
                                 QGetProdDesc->field(QStringLiteral("ThaiName")).asString().trimmed());
    BtSearchClick();
    DgSearch->setFocus();
}

void TFrPreviewDetailMfg::BtSearchClick() {
    // The parameter is set on every search, so a search uses whatever ProductCode holds at that
    // moment.
    QSearch->setParam(QStringLiteral("GetProdCode"), ProductCode);
    TFrSearch::BtSearchClick();
    // The sums are taken after the base search has reopened QSearch; with fetch on demand off, the
    // rows counted are all the rows.
    showSums();
}

void TFrPreviewDetailMfg::showSums() {
    double ordered = 0;
    double finished = 0;
    double open = 0;
    const int fOrdered = QSearch->fieldIndex(QStringLiteral("WorkQnty"));
    const int fFinished = QSearch->fieldIndex(QStringLiteral("FinishedQnty"));
    const int fOpen = QSearch->fieldIndex(QStringLiteral("WorkQntyOnHand"));
    for (int r = 0; r < QSearch->recordCount(); ++r) {
        ordered += QSearch->cell(r, fOrdered).toDouble();
        finished += QSearch->cell(r, fFinished).toDouble();
        open += QSearch->cell(r, fOpen).toDouble();
    }
    // The unit is the smallest unit's name from the last product lookup; with no product found,
    // the sums carry no unit.
    const QString unit =
        QGetProdDesc->isEmpty() ? QString() : QGetProdDesc->field(QStringLiteral("UnitName")).asString();
    // Each footer text is the caption, the formatted sum, a space and the unit name.
    const auto text = [&unit](const char* caption, double sum) {
        return s(caption) + format::formatFloat(u"#,##0.##;-#,##0.##", sum) + QLatin1Char(' ') + unit;
    };
    LbWorkQnty->setText(text("จำนวนสั่งผลิต รวม : ", ordered));
    LbFinishedQnty->setText(text("จำนวนผลิตเสร็จ รวม : ", finished));
    LbWorkQntyOnHand->setText(text("จำนวนคงค้าง รวม : ", open));
}

} // namespace zelt::lookup
