#include "lookup/Fr_Search.h"

#include "lookup/SearchParts.h"
#include "lookup/SearchSql.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/SqlScript.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ResultGrid.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QValidator>

namespace zelt::lookup {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Turns what is typed into upper case as it is typed.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        Q_UNUSED(pos);
        input = input.toUpper();
        return Acceptable;
    }
};

bool flagIs(const QVariant& value, const char* flag) {
    return value.toString().trimmed() == QLatin1String(flag);
}

} // namespace

TFrSearch::TFrSearch(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FrSearch"));
    setWindowTitle(s("ค้นหา"));
    setFixedSize(528, 279);

    data::Database* db = shell::DM ? shell::DM->DMdata : nullptr;
    QSearch = new data::Query(db, QStringLiteral("QSearch"), this);
    QSearch->setObjectName(QStringLiteral("QSearch"));
    // A search over a large master shows its first rows at once and reads
    // the rest as the user scrolls.
    QSearch->setFetchOnDemand(true);
    DSearch = new data::DataSetModel(QSearch, this);
    DSearch->setObjectName(QStringLiteral("DSearch"));
    DSearch->setReadOnly(true);
    DSearch->rowStyle = [this](int row, int role) { return RowStyle(row, role); };
    DelSQL = new data::SqlScript(db, QStringLiteral("DelSQL"), this);
    DelSQL->setObjectName(QStringLiteral("DelSQL"));

    PanelHeader = new QFrame(this);
    PanelHeader->setObjectName(QStringLiteral("PanelHeader"));
    PanelHeader->setFrameShape(QFrame::StyledPanel);
    PanelHeader->setFixedHeight(32);
    Label3 = new QLabel(s("รหัส"), PanelHeader);
    Label3->setObjectName(QStringLiteral("Label3"));
    Code = new QLineEdit(PanelHeader);
    Code->setObjectName(QStringLiteral("Code"));
    Code->setValidator(new UpperCaseValidator(Code));
    Label3->setBuddy(Code);
    BtSearch = new QPushButton(s("ค้นหา"), PanelHeader);
    BtSearch->setObjectName(QStringLiteral("BtSearch"));
    BtSearch->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    BtOk = new QPushButton(s("เลือก"), PanelHeader);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancel = new QPushButton(s("ไม่เลือก"), PanelHeader);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    for (QPushButton* b : {BtSearch, BtOk, BtCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* header = new QHBoxLayout(PanelHeader);
    header->setContentsMargins(6, 2, 4, 2);
    header->setSpacing(4);
    header->addWidget(Label3);
    header->addWidget(Code, 1);
    header->addWidget(BtSearch);
    header->addWidget(BtOk);
    header->addWidget(BtCancel);

    DgSearch = new ui::ResultGrid(this);
    DgSearch->setObjectName(QStringLiteral("DgSearch"));
    DgSearch->setDataSetModel(DSearch);
    DgSearch->setToolTip(s("สีแดง : เอกสารยกเลิก\nสีน้ำเงิน : เอกสารรับ/จ่ายแล้ว"));
    // The selected row in the window text colour, with or without focus.
    QPalette pal = DgSearch->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Highlight, pal.color(group, QPalette::WindowText));
        pal.setColor(group, QPalette::HighlightedText, pal.color(group, QPalette::Window));
    }
    DgSearch->setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelHeader);
    layout->addWidget(DgSearch, 1);

    Keys = new SearchKeys(*this, *DgSearch);
    Keys->choose = [this] { Choose(); };
    Keys->search = [this] { BtSearchClick(); };
    Keys->downIntoList = [this](QWidget* box) { return box == Code; };
    Keys->enabled = [this] { return KeyPreview; };

    connect(BtSearch, &QPushButton::clicked, this, ui::guarded([this] { BtSearchClick(); }));
    connect(BtOk, &QPushButton::clicked, this, ui::guarded([this] { done(QDialog::Accepted); }));
    connect(BtCancel, &QPushButton::clicked, this, ui::guarded([this] { done(QDialog::Rejected); }));
    connect(DgSearch, &ui::ResultGrid::chosen, this, [this] { Choose(); });
    connect(DgSearch, &ui::ResultGrid::titleClicked, this, &TFrSearch::DgSearchTitleClick);
    connect(DgSearch, &ui::ResultGrid::rightClicked, this,
            [this](int, Qt::KeyboardModifiers modifiers) { DgSearchRightClick(modifiers); });
}

TFrSearch::~TFrSearch() = default;

bool TFrSearch::EnglishCaptions() const {
    return shell::englishUser();
}

void TFrSearch::SetColumnWidthsFittingTitles(const QList<int>& widths) {
    QList<int> fitted;
    const QFontMetrics metrics = DgSearch->horizontalHeader()->fontMetrics();
    for (int c = 0; c < widths.size(); ++c) {
        const QString title = DSearch->headerData(c, Qt::Horizontal).toString();
        fitted << qMax(widths[c], metrics.horizontalAdvance(title) + 14);
    }
    DgSearch->setColumnWidths(fitted);
}

// ------------------------------------------------------------------ showing

void TFrSearch::showEvent(QShowEvent* event) {
    ui::guardEvent([&] {
        QDialog::showEvent(event);
        if (event->spontaneous())
            return;
        if (const QScreen* screen = this->screen()) {
            const QRect desk = screen->availableGeometry();
            move(desk.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
        }
        FormShow();
    });
}

void TFrSearch::hideEvent(QHideEvent* event) {
    ui::guardEvent([&] {
        if (!event->spontaneous()) {
            // The chosen row stays; the rows not read yet are not read after
            // the choice, when the caller goes on with its own statements.
            QSearch->endFetch();
        }
        QDialog::hideEvent(event);
    });
}

void TFrSearch::FormShow() {
    if (EnglishCaptions()) {
        setEnglishButtons(BtSearch, BtOk, BtCancel);
        DgSearch->setToolTip(QString());
    }
    QSearch->close();
    Code->clear();
    Code->setFocus();
}

// ---------------------------------------------------------------- searching

void TFrSearch::BtSearchClick() {
    reopenSearch(*QSearch, *DgSearch);
}

bool TFrSearch::NoteSortClick(const QString& column) {
    SortDescending = column.compare(SortColumn, Qt::CaseInsensitive) == 0 && !SortDescending;
    SortColumn = column;
    return SortDescending;
}

bool TFrSearch::SortByTitle(data::Query& search, const data::DataSetModel& list, int column) {
    const int field = list.fieldOf(column);
    // A column that the result does not carry has no position to sort by.
    if (field < 0 || !search.isActive())
        return false;
    const data::FieldDef& def = search.fieldDef(field);
    if (!isSortableColumn(def.name, def.kind))
        return false;
    // The column as the grid names it (the engines spell result names
    // differently).
    const QString name = list.columns().isEmpty() ? def.name : list.columns()[column].field;
    sortByPosition(search.sql(), field + 1, NoteSortClick(name));
    return true;
}

void TFrSearch::DgSearchTitleClick(int column) {
    if (SortByTitle(*QSearch, *DSearch, column))
        BtSearchClick();
}

// ----------------------------------------------------------------- choosing

void TFrSearch::Choose() {
    done(QDialog::Accepted);
}

void TFrSearch::done(int result) {
    ui::guardEvent([&] {
        if (result != QDialog::Accepted || !QSearch->isActive() || QSearch->isEmpty()) {
            ReturnValue.clear();
            QDialog::done(QDialog::Rejected);
            return;
        }
        // A result without the column to hand back is a fault of the dialog's
        // statement, not a choice: it is raised, and the caller never receives an
        // empty code as if the user had chosen one.
        ReturnValue.clear();
        ReturnValue = QSearch->field(ReturnField).asString();
        const QString delFlag = QStringLiteral("DelFlag");
        if (QSearch->hasField(delFlag) && flagIs(QSearch->value(delFlag), "Y")) {
            ui::showMessage(
                EnglishCaptions() ? QStringLiteral("Document Was Deleted") : s("เอกสารถูกยกเลิกแล้ว"), this);
            const QString delRemark = QStringLiteral("DelRemark");
            if (QSearch->hasField(delRemark))
                ui::showMessage(s("สาเหตุยกเลิก : ") + QSearch->field(delRemark).asString(), this);
            ReturnValue.clear();
            return;
        }
        QDialog::done(QDialog::Accepted);
    });
}

// ------------------------------------------------------------------ colours

QVariant TFrSearch::RowStyle(int row, int role) const {
    if (role != Qt::BackgroundRole && role != Qt::ForegroundRole)
        return {};
    // The first of these rules that holds decides: a cancelled document is
    // red, a live one that is fully received or paid blue (every document
    // result has DelFlag, so letting the first field present decide would
    // never show blue).
    struct Rule {
        const char* field;
        const char* value;
        Qt::GlobalColor colour;
    };
    static const Rule rules[] = {
        {"DelFlag", "Y", Qt::red}, {"Clear", "Y", Qt::blue}, {"Active", "N", Qt::red}};
    for (const Rule& rule : rules) {
        const int f = QSearch->fieldIndex(QLatin1String(rule.field));
        if (f < 0 || !flagIs(QSearch->cell(row, f), rule.value))
            continue;
        return QColor(role == Qt::BackgroundRole ? rule.colour : Qt::white);
    }
    return {};
}

// ------------------------------------------------------------------ purging

void TFrSearch::DgSearchRightClick(Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers keys =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (keys != (Qt::ShiftModifier | Qt::ControlModifier))
        return;
    if (!QSearch->isActive() || QSearch->isEmpty() || !QSearch->hasField(QStringLiteral("Id")) ||
        !QSearch->hasField(QStringLiteral("Delflag")))
        return;
    if (QSearch->field(QStringLiteral("Id")).asInteger() <= 0 ||
        !flagIs(QSearch->value(QStringLiteral("Delflag")), "Y"))
        return;
    PurgeCurrent();
}

void TFrSearch::PurgeCurrent() {
    // Only the document searches name a header table; a name that is not a
    // plain table name is never written into a statement.
    const QString table = PurgeTable.trimmed();
    if (!isPlainName(table))
        return;
    const auto ask = [this](const QString& text) {
        return shell::DM ? shell::DM->ConfirmMessage(text)
                         : ui::askYesNo(text, QColor(Qt::blue), QColor(Qt::white), this);
    };
    if (!ask(QStringLiteral("Confirm Delete #1/2 ?")) || !ask(QStringLiteral("Confirm Delete #2/2 ?")))
        return;

    QStringList script;
    const QString upper = table.toUpper();
    if (upper == QStringLiteral("IVHD"))
        script << QStringLiteral("Delete From IvShip Where IvHd = :Id") << QStringLiteral("/");
    else if (upper == QStringLiteral("SOHD"))
        script << QStringLiteral("Delete From SoShip Where SoHd = :Id") << QStringLiteral("/");
    script << QStringLiteral("Delete From %1 Where Id = :Id").arg(table);
    DelSQL->sql() = script;
    DelSQL->params().clear();
    DelSQL->setParam(QStringLiteral("Id"), QSearch->field(QStringLiteral("Id")).asInteger());
    QSearch->endFetch(); // searched again below: the rows not read yet are not needed
    {
        // The ship-to row and its header go together or not at all.
        data::Database* db = shell::DM ? shell::DM->DMdata : QSearch->database();
        DelSQL->setDatabase(db);
        if (db && !db->inTransaction()) {
            data::Transaction tx(*db);
            DelSQL->execute();
            tx.commit();
        } else {
            DelSQL->execute();
        }
    }
    BtSearchClick();
}

} // namespace zelt::lookup
