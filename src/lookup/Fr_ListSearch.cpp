/*
 * Base dialog for list searches. A header panel holds criteria boxes placed by AddBox and three
 * buttons, above a read-only result grid fed by the fetch-on-demand query QSearch. Search runs
 * RunSearch, which reopens QSearch. OK, a choice in the grid and the keys helper all end in done,
 * which takes the result only from an open, non-empty query and otherwise rejects. Hiding the
 * dialog closes QSearch, so each showing starts without rows.
 */
#include "lookup/Fr_ListSearch.h"

#include "lookup/SearchParts.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/ResultGrid.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zelt::lookup {

TFrListSearch::TFrListSearch(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    resize(640, 400);

    QSearch = new data::Query(shell::DM ? shell::DM->DMdata : nullptr, QStringLiteral("QSearch"), this);
    QSearch->setObjectName(QStringLiteral("QSearch"));
    // A search over a large master shows its first rows at once and reads
    // the rest as the user scrolls.
    QSearch->setFetchOnDemand(true);
    DSearch = new data::DataSetModel(QSearch, this);
    DSearch->setObjectName(QStringLiteral("DSearch"));
    // The model is set read-only, so the grid offers no editing of results.
    DSearch->setReadOnly(true);

    PanelHeader = new QFrame(this);
    PanelHeader->setObjectName(QStringLiteral("PanelHeader"));
    PanelHeader->setFrameShape(QFrame::StyledPanel);
    Boxes = new QGridLayout;
    Boxes->setContentsMargins(0, 0, 0, 0);
    Boxes->setHorizontalSpacing(6);
    Boxes->setVerticalSpacing(4);

    BtSearch = new QPushButton(QString::fromUtf8("ค้นหา"), PanelHeader);
    BtSearch->setObjectName(QStringLiteral("BtSearch"));
    BtSearch->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    BtOk = new QPushButton(QString::fromUtf8("เลือก"), PanelHeader);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancel = new QPushButton(QString::fromUtf8("ไม่เลือก"), PanelHeader);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    for (QPushButton* b : {BtSearch, BtOk, BtCancel}) {
        // No button is default or auto-default, so Enter does not press one inside the dialog.
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);

    auto* header = new QHBoxLayout(PanelHeader);
    header->setContentsMargins(6, 4, 4, 4);
    header->addLayout(Boxes, 1);
    header->addLayout(buttons);

    DgSearch = new ui::ResultGrid(this);
    DgSearch->setObjectName(QStringLiteral("DgSearch"));
    DgSearch->setDataSetModel(DSearch);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelHeader);
    layout->addWidget(DgSearch, 1);

    // Key handling goes to SearchKeys, which calls back here. choose and search run the same code
    // as OK and Search, downIntoList asks whether a box is in DownIntoList, and enabled follows
    // KeyPreview.
    Keys = new SearchKeys(*this, *DgSearch);
    Keys->choose = [this] { Choose(); };
    Keys->search = [this] { BtSearchClick(); };
    Keys->downIntoList = [this](QWidget* box) { return DownIntoList.contains(box); };
    Keys->enabled = [this] { return KeyPreview; };

    // Button slots run through ui::guarded, just as the overridden events run through guardEvent.
    connect(BtSearch, &QPushButton::clicked, this, ui::guarded([this] { BtSearchClick(); }));
    connect(BtOk, &QPushButton::clicked, this, ui::guarded([this] { Choose(); }));
    connect(BtCancel, &QPushButton::clicked, this, ui::guarded([this] { done(QDialog::Rejected); }));
    connect(DgSearch, &ui::ResultGrid::chosen, this, [this] { Choose(); });
    connect(DgSearch, &ui::ResultGrid::titleClicked, this,
            [this](int column) { DgSearchTitleClick(column); });
}

TFrListSearch::~TFrListSearch() = default;

bool TFrListSearch::EnglishCaptions() const {
    return shell::englishUser();
}

QString TFrListSearch::Caption(const char* thai, const char* english) const {
    return EnglishCaptions() ? QString::fromUtf8(english) : QString::fromUtf8(thai);
}

QLabel* TFrListSearch::AddBox(const QString& caption, QWidget* box, bool sameRow) {
    // A new row starts unless sameRow is asked for and a row already exists. Example: a first box,
    // with BoxRow still negative, takes row 0, with its label at column 0 and the box at column 1.
    // A second box with sameRow true goes to columns 2 and 3 of that row.
    if (!sameRow || BoxRow < 0) {
        ++BoxRow;
        BoxColumn = 0;
    }
    auto* label = new QLabel(caption, PanelHeader);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label is the box's buddy, so its mnemonic moves focus to the box.
    label->setBuddy(box);
    box->setParent(PanelHeader);
    Boxes->addWidget(label, BoxRow, BoxColumn);
    Boxes->addWidget(box, BoxRow, BoxColumn + 1);
    // Only box columns stretch; label columns keep their natural width.
    Boxes->setColumnStretch(BoxColumn + 1, 1);
    BoxColumn += 2;
    return label;
}

// ------------------------------------------------------------------ showing

void TFrListSearch::showEvent(QShowEvent* event) {
    ui::guardEvent([&] {
        QDialog::showEvent(event);
        // Only a show by the program runs FormShow, not one caused by the window system.
        if (!event->spontaneous())
            FormShow();
    });
}

void TFrListSearch::hideEvent(QHideEvent* event) {
    ui::guardEvent([&] {
        // Closing on a program hide drops the rows, so the next showing starts empty until a
        // search runs.
        if (!event->spontaneous())
            QSearch->close();
        QDialog::hideEvent(event);
    });
}

void TFrListSearch::FormShow() {
    if (EnglishCaptions())
        setEnglishButtons(BtSearch, BtOk, BtCancel);
}

// ---------------------------------------------------------------- searching

void TFrListSearch::BtSearchClick() {
    RunSearch();
}

void TFrListSearch::RunSearch() {
    // When reopenSearch reports false and FocusWhenEmpty is set, focus moves to that widget.
    if (!reopenSearch(*QSearch, *DgSearch) && FocusWhenEmpty)
        FocusWhenEmpty->setFocus();
}

void TFrListSearch::DgSearchTitleClick(int column) {
    Q_UNUSED(column);
}

// ----------------------------------------------------------------- choosing

void TFrListSearch::Choose() {
    // Asks for Accepted; done decides whether there is a row to take.
    done(QDialog::Accepted);
}

void TFrListSearch::done(int result) {
    ui::guardEvent([&] {
        // Accepted is kept only with an open, non-empty QSearch, and TakeResult reads the result
        // before the dialog closes. Any other case, including OK on an empty list, ends as
        // Rejected.
        if (result == QDialog::Accepted && QSearch->isActive() && !QSearch->isEmpty()) {
            TakeResult();
            QDialog::done(QDialog::Accepted);
            return;
        }
        QDialog::done(QDialog::Rejected);
    });
}

} // namespace zelt::lookup
