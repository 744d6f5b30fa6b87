/*
 * Searches projects by code prefix, by description and customer name containing the typed text,
 * and by status. The statement is a fixed list of lines in which only the status line is
 * rewritten. FormShow sets the captions and the preset status, clears the text filters and
 * searches at once. BtSearchClick writes the status line and binds the three parameters before the
 * base class runs the query.
 */
#include "lookup/Fr_SearchProject.h"

#include "lookup/Fr_SearchMasters.h"
#include "lookup/SearchSql.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/ResultGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelt::lookup {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// The line of the statement that holds the status condition; the lines
// around it stay as they are, the order of a title click included.
constexpr int kStatusLine = 4;

} // namespace

// An open project is any whose Closed is not 'Y', a null Closed included; All gives an empty line,
// so no status condition is added.
QString projectStatusCondition(ProjectStatus status) {
    switch (status) {
    case ProjectStatus::Closed:
        return QStringLiteral("And (J.Closed = 'Y')");
    case ProjectStatus::Open:
        return QStringLiteral("And (Coalesce(J.Closed,'N') <> 'Y')");
    case ProjectStatus::Blocked:
        return QStringLiteral("And (J.Blocked = 'Y')");
    case ProjectStatus::All:
        break;
    }
    return {};
}

TFrSearchProject::TFrSearchProject(QWidget* parent)
    : TFrSearch(parent) {
    setObjectName(QStringLiteral("FrSearchProject"));
    setWindowTitle(s("ค้นหา หน่วยงานโครงการ"));
    setFixedSize(660, 380);

    // kLikeEscape follows each LIKE parameter; the empty line at index kStatusLine is filled by
    // BtSearchClick.
    QSearch->sql() = QStringList{
        QStringLiteral("Select J.Id, J.Closed, J.Code, J.Description, J.InputDate, C.Name As CustomerName"),
        QStringLiteral("From Project J Left Join Customer C On (C.Id = J.Customer)"),
        QStringLiteral("Where (J.Code Like :GetCode%1) And (J.Description Like :GetDesc%1)").arg(kLikeEscape),
        QStringLiteral("And (Coalesce(C.Name,'') Like :GetCustomer%1)").arg(kLikeEscape),
        QString(), // the status, kStatusLine
        QStringLiteral("Order By J.InputDate Desc"),
    };
    DSearch->setColumns({{QStringLiteral("Closed"), s("ปิด?"), true},
                         {QStringLiteral("Code"), s("รหัสโครงการ"), true},
                         {QStringLiteral("Description"), s("รายละเอียด"), true},
                         {QStringLiteral("InputDate"), s("วันที่"), true},
                         {QStringLiteral("CustomerName"), s("ชื่อลูกค้า"), true}});
    DgSearch->setColumnWidths({40, 110, 220, 80, 170});
    ReturnField = QStringLiteral("CODE");

    PanelFilter = new QFrame(this);
    PanelFilter->setObjectName(QStringLiteral("PanelFilter"));
    PanelFilter->setFrameShape(QFrame::StyledPanel);
    LbDescription = new QLabel(s("รายละเอียด"), PanelFilter);
    LbDescription->setObjectName(QStringLiteral("LbDescription"));
    EdDescription = new QLineEdit(PanelFilter);
    EdDescription->setObjectName(QStringLiteral("EdDescription"));
    LbDescription->setBuddy(EdDescription);
    LbCustomer = new QLabel(s("ชื่อลูกค้า"), PanelFilter);
    LbCustomer->setObjectName(QStringLiteral("LbCustomer"));
    EdCustomer = new QLineEdit(PanelFilter);
    EdCustomer->setObjectName(QStringLiteral("EdCustomer"));
    LbCustomer->setBuddy(EdCustomer);
    GbStatus = new QGroupBox(PanelFilter);
    GbStatus->setObjectName(QStringLiteral("GbStatus"));
    GbStatus->setFlat(true);
    RbAll = new QRadioButton(s("ทั้งหมด"), GbStatus);
    RbAll->setObjectName(QStringLiteral("RbAll"));
    RbClosed = new QRadioButton(s("ปิดแล้ว"), GbStatus);
    RbClosed->setObjectName(QStringLiteral("RbClosed"));
    RbOpen = new QRadioButton(s("ยังไม่ปิด"), GbStatus);
    RbOpen->setObjectName(QStringLiteral("RbOpen"));
    RbBlocked = new QRadioButton(s("ระงับใช้งาน"), GbStatus);
    RbBlocked->setObjectName(QStringLiteral("RbBlocked"));
    RbAll->setChecked(true);

    auto* texts = new QHBoxLayout;
    texts->addWidget(LbDescription);
    texts->addWidget(EdDescription, 3);
    texts->addWidget(LbCustomer);
    texts->addWidget(EdCustomer, 2);
    auto* buttons = new QHBoxLayout(GbStatus);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* b : {RbAll, RbClosed, RbOpen, RbBlocked})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* filter = new QVBoxLayout(PanelFilter);
    filter->setContentsMargins(6, 2, 4, 2);
    filter->setSpacing(2);
    filter->addLayout(texts);
    filter->addWidget(GbStatus);
    // The filter panel becomes the second item of the base dialog's vertical layout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, PanelFilter);

    // Tab order runs code, description, customer, the status buttons, then the grid.
    setTabOrder(Code, EdDescription);
    setTabOrder(EdDescription, EdCustomer);
    setTabOrder(EdCustomer, RbAll);
    setTabOrder(RbAll, DgSearch);
}

// Checked in this order; All when none of the other three is checked.
ProjectStatus TFrSearchProject::Status() const {
    if (RbClosed->isChecked())
        return ProjectStatus::Closed;
    if (RbOpen->isChecked())
        return ProjectStatus::Open;
    if (RbBlocked->isChecked())
        return ProjectStatus::Blocked;
    return ProjectStatus::All;
}

void TFrSearchProject::FormShow() {
    const bool english = EnglishCaptions();
    setSearchLabel(*Label3, s("รหัส"), QStringLiteral("Code"), english);
    setSearchLabel(*LbDescription, s("รายละเอียด"), QStringLiteral("Description"), english);
    setSearchLabel(*LbCustomer, s("ชื่อลูกค้า"), QStringLiteral("Customer"), english);
    if (english) {
        RbAll->setText(QStringLiteral("All"));
        RbClosed->setText(QStringLiteral("Closed"));
        RbOpen->setText(QStringLiteral("Open"));
        RbBlocked->setText(QStringLiteral("Blocked"));
    }
    // PresetBlocked takes precedence over StatusPreset; after trimming, "Y" selects closed, "N"
    // open, and any other value, empty included, All.
    const QString preset = StatusPreset.trimmed();
    if (PresetBlocked)
        RbBlocked->setChecked(true);
    else if (preset == QStringLiteral("Y"))
        RbClosed->setChecked(true);
    else if (preset == QStringLiteral("N"))
        RbOpen->setChecked(true);
    else
        RbAll->setChecked(true);
    // The text filters start empty at each showing, and the search runs right away.
    EdDescription->clear();
    EdCustomer->clear();
    TFrSearch::FormShow();
    BtSearchClick();
}

void TFrSearchProject::BtSearchClick() {
    // The status line is rewritten on every search, so a change of radio button takes effect; the
    // code is matched as a prefix, the description and customer as contained text.
    QSearch->sql()[kStatusLine] = projectStatusCondition(Status());
    QSearch->setParam(QStringLiteral("GetCode"), likePrefix(Code->text()));
    QSearch->setParam(QStringLiteral("GetDesc"), likeContains(EdDescription->text()));
    QSearch->setParam(QStringLiteral("GetCustomer"), likeContains(EdCustomer->text()));
    TFrSearch::BtSearchClick();
}

} // namespace zelt::lookup
