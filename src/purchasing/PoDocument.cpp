#include "purchasing/PoDocument.h"

#include "lookup/SearchSql.h"
#include "platform/data/Database.h"
#include "platform/data/Dialect.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Modal.h"
#include "purchasing/PoRecalc.h"
#include "purchasing/PoSideSql.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <optional>

namespace zelt::purchasing {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

data::Query* makeQuery(data::Database* db, const char* name, QObject* parent) {
    return new data::Query(db, s(name), parent);
}

// The default receiving warehouse; kUserWarehouseLine is left empty or
// limits the list to the user's own warehouses.
const QStringList kWhInSql{
    QStringLiteral("Select W.Id, W.Code, W.Name"),
    QStringLiteral("From Warehouse W"),
    // A storage location is not a warehouse a line is received into (the
    // line's warehouse cell refuses one), though it may take goods in.
    QStringLiteral("Where (W.flagin = 'Y') And (Coalesce(W.islocation,'N') <> 'Y')"),
    QString(),
    QStringLiteral("Order By W.Code"),
};
constexpr int kUserWarehouseLine = 3;

} // namespace

PoDocument::PoDocument(const PoKind& kind, shell::TDM& dm, shell::TDMConfig& config, QObject* parent)
    : QObject(parent)
    , kind_(kind)
    , dm_(dm)
    , config_(config) {
    data::Database* db = dm_.DMdata;
    QHd = makeQuery(db, "QHd", this);
    QHd->sql() = headerSelectSql(kind_);
    UHd = new data::UpdateSql(db, QStringLiteral("UHd"), this);
    setHeaderUpdates(*UHd, kind_);
    QDt = makeQuery(db, "QDt", this);
    QDt->sql() = lineSelectSql(kind_);
    UDt = new data::UpdateSql(db, QStringLiteral("UDt"), this);
    setLineUpdates(*UDt, kind_);
    QShip = makeQuery(db, "QShip", this);
    QShip->sql() = shipSelectSql();
    UShip = new data::UpdateSql(db, QStringLiteral("UShip"), this);
    setShipUpdates(*UShip);
    const std::pair<data::Query*, data::UpdateSql*> cached[] = {{QHd, UHd}, {QDt, UDt}, {QShip, UShip}};
    for (const auto& [query, update] : cached) {
        query->setCachedUpdates(true);
        query->setUpdateObject(update);
    }

    QWhIN = makeQuery(db, "QWhIN", this);
    QWhIN->sql() = kWhInSql;
    QGetSubtype = makeQuery(db, "QGetSubtype", this);
    QGetSubtype->setSql(poSubtypeSql());
    QGetAutoRunDocMonth = makeQuery(db, "QGetAutoRunDocMonth", this);
    QGetAutoRunDocMonth->setSql(
        QStringLiteral("Select Coalesce(AutoRunDocMonth,'N') As AutoRunDocMonth From Misc\n"
                       "Where (GroupCode = 'SUBTYPE') And (Code = :SubType)"));
    QCOPYHD = makeQuery(db, "QCOPYHD", this);
    QCOPYHD->sql() = headerSelectSql(kind_);
    QCOPYDT = makeQuery(db, "QCOPYDT", this);
    QCOPYDT->sql() = lineSelectSql(kind_);
    QCOPYSHIP = makeQuery(db, "QCOPYSHIP", this);
    QCOPYSHIP->sql() = shipSelectSql();

    VendorField = kind_.vendorField();
    PrintDocCode = kind_.printDocCode();
}

PoDocument::~PoDocument() = default;

data::Database& PoDocument::db() const {
    return *dm_.DMdata;
}

QVariant PoDocument::config(const char* column) const {
    if (!dm_.QConfig->isActive())
        dm_.QConfig->open();
    return dm_.QConfig->value(QString::fromLatin1(column));
}

QString PoDocument::configText(const char* column) const {
    return config(column).toString().trimmed();
}

QString PoDocument::header(const char* column) const {
    return QHd->isActive() ? QHd->value(QString::fromLatin1(column)).toString() : QString();
}

void PoDocument::prepare() {
    if (!db().isOpen())
        db().open();
    // The reason a foreign order was cancelled has a column of its own,
    // added where an older company database lacks it.
    if (kind_.foreign)
        db().addColumnIfMissing(QStringLiteral("FrPoHd"), QStringLiteral("RemarkDel"), data::ColType::Text,
                                100);
    if (!kind_.foreign) {
        const QString filter = config_.UserSeeImport ? QString() : importVendorFilter();
        QHd->sql()[kImportVendorLine] = filter;
        QCOPYHD->sql()[kImportVendorLine] = filter;
    }
    openSubtypes();
}

void PoDocument::openSubtypes() {
    DefaultSubType.clear();
    if (kind_.foreign)
        return; // foreign orders are numbered without sub types
    QGetSubtype->setParam(QStringLiteral("Year"), dm_.GetServerTime().date().year());
    QGetSubtype->setParam(QStringLiteral("DocCode"), lookup::likePrefix(QStringLiteral("PO")));
    QGetSubtype->open();
    if (!QGetSubtype->isEmpty())
        DefaultSubType = QGetSubtype->field(QStringLiteral("Code")).asString();
}

void PoDocument::openWarehouse() {
    const bool own = configText("CheckUserWarehouseFlag") == QStringLiteral("Y");
    QWhIN->sql()[kUserWarehouseLine] =
        own ? QStringLiteral("  And W.Id In (Select Warehouse From UserWarehouse Where UserName = :UserId)")
            : QString();
    if (own)
        QWhIN->setParam(QStringLiteral("UserId"), config_.UserId);
    QWhIN->open();
}

void PoDocument::OpenQuery(const QString& number) {
    // Foreign orders have no delivery address: their ship data set stays
    // empty, as the local table's keys are not theirs, and once open it
    // needs no statement for the next order.
    const bool shipStaysEmpty = kind_.foreign && QShip->state() == data::DataSetState::Browse &&
                                QShip->isEmpty() && !QShip->updatesPending();
    if (!shipStaysEmpty)
        QShip->close();
    QDt->close();
    // The header's entries show the order once it is read and in edit,
    // not blank, then read, then in edit on the way.
    std::optional<ControlsOff> headerOff(std::in_place, *QHd);
    QHd->close();
    QHd->setParam(QStringLiteral("GetNo"), number);
    QHd->setParam(QStringLiteral("GetType"), kind_.typeCode);
    QHd->open();
    IsNewDocument = QHd->isEmpty();
    // What a later save of the order compares with: the header and the
    // lines as their data sets read them. A change another user saves after
    // either was read makes that save fail, never vanish.
    asRead_ = AsRead();
    StoredFacts stored;
    if (!IsNewDocument) {
        keepHeaderAsRead();
        stored = readStoredFacts(QHd->field(QStringLiteral("ID")).asInteger());
    }
    LinesReferenced = stored.referenced;
    QHd->edit(); // an empty result starts a new header row
    if (!kind_.foreign && QHd->field(QStringLiteral("CurrencyId")).isNull()) {
        QHd->setValue(QStringLiteral("CurrencyId"), dm_.MainCurrencyId);
        QHd->setValue(QStringLiteral("Rate"), 1);
    }
    headerOff.reset();
    const int id = QHd->field(QStringLiteral("ID")).asInteger();
    QDt->setParam(QStringLiteral("GetHdId"), id);
    QDt->setParam(QStringLiteral("GetVId"), QHd->field(VendorField).asInteger());
    QDt->open();
    if (!IsNewDocument) {
        // The line statement shows the lines with a product and a unit; a
        // stored line it leaves out (written by another program) is still
        // compared, read the plain way.
        if (stored.lines == QDt->recordCount())
            keepLinesAsRead();
        else
            asRead_.lines = readStoredLines(id);
    }
    // The requisition links of the loaded lines (MemPorqDt) join here when
    // requisitions come to the order form.
    QDt->first();
    if (!shipStaysEmpty) {
        QShip->setParam(QStringLiteral("GetHdId"), kind_.foreign ? 0 : id);
        QShip->open();
    }
    if (IsNewDocument) {
        QDt->append();
        QDt->setValue(QStringLiteral("ProductType"), QStringLiteral("P"));
    }
    HeaderId = id;
}

void PoDocument::newDocument() {
    dm_.QTax->close();
    dm_.QTax->open();
    dm_.ReopenConfig();
    openWarehouse();
    OpenQuery(QString());
    blank_ = true;
    NumberPending = true;
    TaxAdjusted = false;
    UseShipAddr = false;
    LinesReferenced = false;
    OldTotal = 0;
    Totals = PoTotals();
    if (!kind_.foreign)
        QHd->setValue(QStringLiteral("SubType"), DefaultSubType);
    // The order will be dated today by default: a sub type that numbers
    // per month looks up this month's numbering row.
    documentSetup(dm_.GetServerTime().date());
    setLinesLocked();
    const QVariant decimals = config("PurchasePriceDecimal");
    PriceDecimals = decimals.isNull() ? 3 : decimals.toInt();
}

bool PoDocument::monthlySubType(const QString& subType) {
    if (kind_.foreign)
        return false;
    QGetAutoRunDocMonth->setParam(QStringLiteral("SubType"), subType.trimmed());
    QGetAutoRunDocMonth->open();
    return !QGetAutoRunDocMonth->isEmpty() &&
           QGetAutoRunDocMonth->field(QStringLiteral("AutoRunDocMonth")).asString().trimmed() ==
               QStringLiteral("Y");
}

void PoDocument::documentSetup(const QDate& date) {
    const QString subType = kind_.foreign ? QString() : header("SubType");
    NumberDocCode = numberDocCode(kind_, subType, monthlySubType(subType), date);
    DocumentLength = dm_.GetDocumentLength(NumberDocCode);
}

void PoDocument::setLinesLocked() {
    // Foreign orders take no requisitions: locking their lines would leave
    // no way to give them any.
    LinesLocked = !kind_.foreign && configText("PORQ_Approved") == QStringLiteral("N") &&
                  configText("PORQ_ApprovedDT") == QStringLiteral("N");
}

bool PoDocument::numberHeldElsewhere(const QString& number) {
    if (kind_.foreign || QHd->sql().value(kImportVendorLine).isEmpty())
        return false;
    return db().scalar(QStringLiteral("Select Count(*) From PoHd Where (PoNo = :No) And (PoType = :Type)"),
                       {{QStringLiteral("No"), number}, {QStringLiteral("Type"), kind_.typeCode}})
               .toInt() > 0;
}

QString PoDocument::referencesSql(const QString& id) const {
    // Import documents take foreign order lines; receipts and cash purchases
    // take local ones. Cancelled documents no longer hold them. The lines a
    // document took are looked for between the order's first and last line
    // ids, which the index on the taken line finds at once; asking for each
    // of the order's lines in turn was a look-up per line, on every opening
    // of an order that nothing took.
    const QString lines = kind_.lineTable();
    const QString header = kind_.lineHeaderColumn();
    const auto taken = [&](const char* table, const char* docHeader, const char* link) {
        return QStringLiteral("(Select Count(*) From %1 D Inner Join %2 DH On (DH.ID = D.%3)\n"
                              "  Where (D.PoDt Between (Select Min(M.ID) From %4 M Where M.%5 = %6)\n"
                              "                    And (Select Max(M.ID) From %4 M Where M.%5 = %6))\n"
                              "    And Exists (Select 1 From %4 L Where (L.ID = D.PoDt) And (L.%5 = %6))\n"
                              "    And (Coalesce(DH.DelFlag,'N') <> 'Y'))")
            .arg(QLatin1String(table), QLatin1String(docHeader), QLatin1String(link), lines, header, id);
    };
    if (kind_.foreign)
        return taken("ImDt", "ImHd", "ImHd");
    return QStringLiteral("(%1\n+ %2)").arg(taken("MrDt", "MrHd", "MrHd"), taken("PcDt", "PcHd", "PcHd"));
}

bool PoDocument::referencedByDocuments(int headerId) {
    if (headerId <= 0)
        return false;
    return db().scalar(QStringLiteral("Select ") + referencesSql(QStringLiteral(":Id")),
                       {{QStringLiteral("Id"), headerId}})
               .toInt() > 0;
}

void PoDocument::setNewOrderDefaults() {
    auto byDefault = [this](const QString& column, const QVariant& value) {
        if (QHd->field(column).isNull())
            QHd->setValue(column, value);
    };
    byDefault(QStringLiteral("PoDate"), dm_.GetServerTime().date());
    byDefault(QStringLiteral("Price_IE"), config("Purc_IE"));
    byDefault(QStringLiteral("Clear"), QStringLiteral("N"));
    byDefault(QStringLiteral("DelFlag"), QStringLiteral("N"));
    byDefault(QStringLiteral("CanUseTax"), QStringLiteral("Y"));
    if (!kind_.foreign)
        byDefault(QStringLiteral("Printed"), QStringLiteral("N"));
    if (dm_.commandLineDatabase() == QStringLiteral("Varnetu"))
        byDefault(QStringLiteral("DiscName1"), QStringLiteral("Rounding"));
}

PoNumberStep PoDocument::openNumber(const QString& number) {
    if (!dm_.AutoRunDocNo && number.trimmed().isEmpty()) {
        refuse(pomsg::numberRequired());
        return PoNumberStep::Restart;
    }
    NumberPending = false;
    blank_ = false;
    const QDate typedDate = QHd->isActive() ? QHd->field(QStringLiteral("PoDate")).asDate() : QDate();
    const QString typedSubType = kind_.foreign ? QString() : header("SubType");

    OpenQuery(number);
    if (IsNewDocument && numberHeldElsewhere(number)) {
        // Neither the order nor whose it is may be shown to this user.
        refuse(pomsg::numberTaken());
        return PoNumberStep::Restart;
    }
    storedSubTypeNull_ = !kind_.foreign && !IsNewDocument && QHd->field(QStringLiteral("SubType")).isNull();
    if (IsNewDocument) {
        setLinesLocked();
        if (typedDate.isValid())
            QHd->setValue(QStringLiteral("PoDate"), typedDate);
        if (!kind_.foreign)
            QHd->setValue(QStringLiteral("SubType"), typedSubType);
        setNewOrderDefaults();
    }
    UseShipAddr = !kind_.foreign && !QShip->isEmpty();
    if (QHd->field(QStringLiteral("ID")).isNull()) {
        OldTotal = 0;
        if (!dm_.AutoRunDocNo)
            QHd->setValue(QStringLiteral("PoNo"), number);
    } else {
        OldTotal = QHd->field(QStringLiteral("Total")).asFloat();
        {
            // One pass the grid does not follow line by line: it shows the
            // lines once, at the end.
            ControlsOff off(*QDt);
            const data::Field productType = QDt->field(QStringLiteral("ProductType"));
            for (QDt->first(); !QDt->eof(); QDt->next()) {
                const QString type = productType.asString(); // a null type reads empty
                if (type != QStringLiteral("S") && type != QStringLiteral("M") &&
                    type != QStringLiteral("P")) {
                    QDt->edit();
                    QDt->setValue(QStringLiteral("ProductType"), QStringLiteral("P"));
                    QDt->post();
                }
            }
            QDt->first();
        }
        calculate();
    }
    if (!kind_.foreign && QHd->field(QStringLiteral("SubType")).isNull())
        QHd->setValue(QStringLiteral("SubType"), DefaultSubType);
    editBoth();
    return PoNumberStep::Opened;
}

PoNumberStep PoDocument::dateExit() {
    if (!QHd->isActive())
        return PoNumberStep::Opened;
    QHd->edit();
    if (!kind_.foreign) {
        // A sub type taken from the box's display text ("EP = ...").
        const QString subType = header("SubType");
        const int eq = subType.indexOf(QLatin1Char('='), 1);
        if (eq > 0)
            QHd->setValue(QStringLiteral("SubType"), subType.left(eq).trimmed());
    }
    documentSetup(QHd->field(QStringLiteral("PoDate")).asDate());
    if (NumberPending || !IsNewDocument)
        return PoNumberStep::Opened;
    const bool numberBlank = header("PoNo").trimmed().isEmpty();
    if (!dm_.AutoRunDocNo && numberBlank) {
        refuse(pomsg::numberNotRunning());
        return PoNumberStep::Restart;
    }
    if (dm_.AutoRunDocNo && !numberBlank)
        QHd->setValue(QStringLiteral("PoNo"), QString()); // the save takes the number
    return PoNumberStep::Opened;
}

PoStateInput PoDocument::stateInput() const {
    PoStateInput in;
    in.blank = blank_;
    in.isNew = IsNewDocument;
    in.foreign = kind_.foreign;
    in.clear = header("Clear");
    in.posted = header("Posted");
    in.approved = header("Approved");
    in.delFlag = header("DelFlag");
    in.subTypeNull = storedSubTypeNull_;
    in.linesReferenced = LinesReferenced;
    in.rights = {config_.AddRight, config_.ModifyRight, config_.DeleteRight, config_.Approve_PO};
    in.poApproved = configText("PO_Approved");
    in.receivesByHand = dm_.DatabaseName.toUpper() == QStringLiteral("TOBARKELN");
    return in;
}

PoCheck PoDocument::checkComplete() {
    PoCheck c;
    if (QHd->field(VendorField).asInteger() <= 0)
        return {false, pomsg::vendorMissing(), PoFocus::Vendor, -1};

    const bool projectLock =
        !kind_.foreign && kind_.useProjectItem && configText("LockInputProject") == QStringLiteral("Y");
    bool ok = true;
    bool projectMissing = false;
    bool workIdMissing = false;
    bool warehouseMissing = false;
    int counted = 0;
    int badLine = -1;
    {
        ControlsOff off(*QDt);
        int row = 0;
        while (row < QDt->recordCount() && ok) {
            QDt->setRecNo(row);
            if (QDt->field(QStringLiteral("Product")).asInteger() <= 0) {
                QDt->remove();
                continue;
            }
            if (projectLock) {
                projectMissing = QDt->field(QStringLiteral("Project")).isNull();
                workIdMissing = QDt->field(QStringLiteral("ProjectItemHd")).isNull();
                ok = !projectMissing && !workIdMissing;
            }
            // An import document reads an order's goods with their warehouse:
            // a foreign goods line without one would never be imported.
            const QString type = QDt->field(QStringLiteral("ProductType")).asString();
            if (kind_.foreign && type != QStringLiteral("S") && type != QStringLiteral("M") &&
                QDt->field(QStringLiteral("Warehouse")).asInteger() <= 0) {
                warehouseMissing = true;
                ok = false;
            }
            ok = ok && QDt->field(QStringLiteral("ProductUnits")).asInteger() > 0;
            if (ok)
                ++counted;
            else
                badLine = row;
            ++row;
        }
    }

    if (QHd->field(QStringLiteral("Department")).asInteger() <= 0)
        return {false, pomsg::departmentMissing(), PoFocus::Department, -1};
    if (!kind_.foreign && !(QHd->field(QStringLiteral("Rate")).asFloat() > 0))
        return {false, pomsg::rateMissing(), PoFocus::Rate, -1};
    if (!ok || counted == 0) {
        c.ok = false;
        c.focus = PoFocus::Lines;
        c.line = badLine;
        c.message = projectMissing     ? pomsg::projectMissing()
                    : workIdMissing    ? pomsg::workIdMissing()
                    : warehouseMissing ? pomsg::warehouseMissing()
                                       : pomsg::incomplete();
    }
    return c;
}

void PoDocument::calculate() {
    Totals = calculateOrder(*QHd, *QDt, kind_.useWeightSize, TaxAdjusted);
    TaxAdjusted = Totals.taxAdjusted;
    if (Totals.discountsRefused)
        refuse(mixedDiscountMessage());
}

void PoDocument::editBoth() {
    if (QHd->isActive())
        QHd->edit();
    if (QDt->isActive() && !QDt->isEmpty())
        QDt->edit();
}

void PoDocument::refuse(const QString& message) const {
    ui::showMessage(message);
}

} // namespace zelt::purchasing
