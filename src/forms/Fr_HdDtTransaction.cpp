/*
 * Lays out the base form of the import documents and wires its parts together. The constructor
 * builds a header panel, a page holding the line grid and a footer, and stacks them in the frame's
 * client layout. It also switches the header and line queries to cached updates, each with its own
 * update object. A derived form calls bindHeader after QHd has its statement. FormShow runs the
 * inherited handler and then starts a new document. AcNewExecute resets the page and translates
 * its captions, and AskExit asks the exit question in green.
 */
#include "forms/Fr_HdDtTransaction.h"

#include "lookup/Fa_GetDocument.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/DocGrid.h"
#include "platform/ui/Modal.h"
#include "shell/U_DM.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelt::forms {

using ui::ActionImage;

namespace {

// The data module's database, or null when there is no data module. It is read once for each
// query, at construction, so a data module created after the form is never picked up by these
// queries.
data::Database* companyDatabase() {
    return shell::DM ? shell::DM->DMdata : nullptr;
}

} // namespace

// The members are initialised in the order they are declared in the header, not in the order of
// this list. DHd(QHd) relies on QHd being declared before DHd. TabSheet1 starts without a parent
// and is reparented by addTab.
TFrHdDtTransaction::TFrHdDtTransaction(QWidget* parent)
    : TFrFormFrame(parent)
    , PnHeader(new QFrame(this))
    , FaGetDocNo(new lookup::TFaGetDocNo(PnHeader))
    , FaGetDate1(new lookup::TFaGetDate(PnHeader))
    , PageControl1(new QTabWidget(this))
    , TabSheet1(new QWidget())
    , DgDt(new ui::DocGrid(TabSheet1))
    , PnFooter(new QFrame(this))
    , GbDiscount(new QGroupBox(PnFooter))
    , GbDetail(new QGroupBox(PnFooter))
    , GbTotal(new QGroupBox(PnFooter))
    , BtDeleteLine(new QPushButton(QString::fromUtf8("ลบรายการ"), GbDetail))
    , QHd(new data::Query(companyDatabase(), QStringLiteral("QHd"), this))
    , DHd(QHd)
    , UHd(new data::UpdateSql(companyDatabase(), QStringLiteral("UHd"), this))
    , QDt(new data::Query(companyDatabase(), QStringLiteral("QDt"), this))
    , DDt(QDt)
    , UDt(new data::UpdateSql(companyDatabase(), QStringLiteral("UDt"), this))
    , QHdId(new data::Query(companyDatabase(), QStringLiteral("QHdId"), this)) {
    setObjectName(QStringLiteral("FrHdDtTransaction"));
    // Toolbar buttons appear in call order: New, Delete and Save, then Exit.
    addDocumentActions();
    addExitAction();

    // The header: number and date; the derived form adds its frames.
    PnHeader->setObjectName(QStringLiteral("PnHeader"));
    PnHeader->setFixedHeight(135);
    auto* header = new QVBoxLayout(PnHeader);
    header->setContentsMargins(4, 4, 4, 4);
    header->addWidget(FaGetDocNo);
    header->addWidget(FaGetDate1);
    header->addStretch(1);

    // The lines.
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Neither the tab widget nor its tab bar takes focus, so Tab and Enter go straight from the
    // header fields into the grid.
    PageControl1->setFocusPolicy(Qt::NoFocus);
    PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    // The Thai caption is the initial one; AcNewExecute sets the caption for the user's language
    // each time.
    PageControl1->addTab(TabSheet1, QString::fromUtf8("รายละเอียดเอกสาร"));
    auto* page = new QVBoxLayout(TabSheet1);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(DgDt);
    DgDt->setObjectName(QStringLiteral("DgDt"));
    DgDt->setDataSet(QDt);
    DgDt->setInsertAllowed(true);
    DgDt->setDeleteAllowed(true);
    DgDt->setCancelOnExit(true);
    DgDt->setWordWrap(true);
    // The grid does its own editing with Enter and Escape, so the form's key preview is off
    // between these two signals.
    connect(DgDt, &ui::DocGrid::gridEntered, this, [this] { setKeyPreview(false); });
    connect(DgDt, &ui::DocGrid::gridExited, this, [this] { setKeyPreview(true); });

    // The footer: discount on the left, totals on the right, the details
    // (and the delete-line button) between them.
    PnFooter->setObjectName(QStringLiteral("PnFooter"));
    PnFooter->setFixedHeight(132);
    GbDiscount->setObjectName(QStringLiteral("GbDiscount"));
    GbDiscount->setFixedWidth(376);
    GbDetail->setObjectName(QStringLiteral("GbDetail"));
    GbTotal->setObjectName(QStringLiteral("GbTotal"));
    GbTotal->setFixedWidth(225);
    auto* footer = new QHBoxLayout(PnFooter);
    footer->setContentsMargins(0, 0, 0, 0);
    footer->addWidget(GbDiscount);
    footer->addWidget(GbDetail, 1);
    footer->addWidget(GbTotal);
    BtDeleteLine->setObjectName(QStringLiteral("BtDeleteLine"));
    BtDeleteLine->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // The button is placed by hand inside the detail box, not by a layout. Only its width is kept
    // up to date, by eventFilter.
    BtDeleteLine->move(4, 20);
    GbDetail->installEventFilter(this);

    // The page was filled before it joined the window: the grid comes after
    // the header in tab order, the footer after the grid.
    setFieldOrder({FaGetDocNo, FaGetDate1, DgDt, BtDeleteLine});

    // The header and footer have fixed heights, so the page with the grid takes all the height
    // that is left.
    ClientLayout->addWidget(PnHeader);
    ClientLayout->addWidget(PageControl1, 1);
    ClientLayout->addWidget(PnFooter);

    // Edits stay in the queries until they are applied through UHd and UDt.
    for (data::Query* q : {QHd, QDt}) {
        q->setCachedUpdates(true);
    }
    QHd->setUpdateObject(UHd);
    QDt->setUpdateObject(UDt);
}

TFrHdDtTransaction::~TFrHdDtTransaction() = default;

// DHd wraps QHd, so both frames read and write the current header row.
void TFrHdDtTransaction::bindHeader(const QString& docNoField, const QString& dateField) {
    FaGetDocNo->bind(DHd, docNoField);
    FaGetDate1->bind(DHd, dateField);
}

// The button keeps a 4-pixel margin on each side, from its x of 4. A box 300 wide gives a button
// 292 wide. The event always goes on to the base filter, so nothing is swallowed here.
bool TFrHdDtTransaction::eventFilter(QObject* watched, QEvent* event) {
    // The delete-line button spans the detail box.
    if (watched == GbDetail && event->type() == QEvent::Resize)
        BtDeleteLine->resize(GbDetail->width() - 8, BtDeleteLine->height());
    return TFrFormFrame::eventFilter(watched, event);
}

// Every show, not only the first, ends on a fresh empty document.
void TFrHdDtTransaction::FormShow() {
    TFrFormFrame::FormShow();
    AcNewExecute();
}

// The inherited handler runs first. Then the first page is brought to the front and both captions
// are set for the current language.
void TFrHdDtTransaction::AcNewExecute() {
    TFrFormFrame::AcNewExecute();
    PageControl1->setCurrentIndex(0);
    PageControl1->setTabText(0, english() ? QStringLiteral("Description")
                                          : QString::fromUtf8("รายละเอียดเอกสาร"));
    BtDeleteLine->setText(english() ? QStringLiteral("Delete Line") : QString::fromUtf8("ลบรายการ"));
}

// Without a data module, a plain yes/no box in green and white is used instead.
bool TFrHdDtTransaction::AskExit() {
    // The company's question box, green for this question only.
    if (!shell::DM)
        return ui::askYesNo(exitQuestionText(), QColor(Qt::green), QColor(Qt::white), this);
    // The shared dialog colour is saved and put back, so only this question is green.
    const QColor previous = shell::DM->DialogColor;
    shell::DM->DialogColor = QColor(Qt::green);
    const bool yes = shell::DM->ConfirmMessage(exitQuestionText());
    shell::DM->DialogColor = previous;
    return yes;
}

} // namespace zelt::forms
