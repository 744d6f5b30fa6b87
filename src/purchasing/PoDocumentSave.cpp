// The changing steps of a purchase order: save, cancel, copy, approve,
// manual receive and the printed mark. Each writes in one transaction; a
// refusal found inside it is told after the rollback, and an error travels
// on with the data sets as the user left them.
#include "purchasing/PoDocument.h"

#include "masters/Dm_Vendor.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/Statement.h"
#include "platform/ui/Modal.h"
#include "purchasing/PoRecalc.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QSet>

namespace zelt::purchasing {

namespace {

// Turns a UTF-8 literal into a QString; the receive step uses it for its non-ASCII confirmations
// and messages.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

const QString kId = QStringLiteral("ID");

// Removes rows one at a time from the first until none are left. Nothing reaches the database
// here: cancel writes the removals with applyUpdates, while copyFrom keeps them only in the data
// set.
void removeAllLines(data::DataSet& dt) {
    ControlsOff off(dt);
    while (!dt.isEmpty()) {
        dt.first();
        dt.remove();
    }
}

} // namespace

// ------------------------------------------------------------------- save

PoSaveResult PoDocument::save() {
    // Returned as constructed when no order is open or the user declines the confirmation, so the
    // caller can tell these cases from Saved and Refused.
    PoSaveResult r;
    if (!QHd->isActive())
        return r;
    // A header that is already flagged cancelled is refused before the completeness check or any
    // question is asked.
    if (flagSet(header("DelFlag"))) {
        refuse(pomsg::cancelled());
        r.outcome = PoSaveOutcome::Refused;
        return r;
    }
    // The check carries the field and line to focus, so a refused save can point the user at what
    // is missing.
    const PoCheck check = checkComplete();
    if (!check.ok) {
        refuse(check.message);
        return {PoSaveOutcome::Refused, check.focus, check.line};
    }
    // Told before the question when the stored order may no longer be
    // changed; the save looks again inside its transaction.
    if (!IsNewDocument) {
        // Outside a transaction, storedRefusal only reads the row and does not hold it. That is
        // why writeOrder asks again.
        const QString now = storedRefusal(QHd->field(kId).asInteger());
        if (!now.isEmpty()) {
            refuse(now);
            r.outcome = PoSaveOutcome::Refused;
            return r;
        }
    }
    if (!dm_.ConfirmMessage(config_.SaveConfirmText))
        return r;
    // Totals are recomputed before the credit check, so Total reflects the lines as they are now.
    calculate();
    // Only the increase is checked against the vendor's credit. For example, Total 1500 with
    // OldTotal 1000 checks 500. Foreign orders skip the check, and so does any run where the
    // vendor module is absent.
    if (!kind_.foreign && masters::DmVendor &&
        !masters::DmVendor->CheckVendorCredit(QHd->field(VendorField).asInteger(),
                                              QHd->field(QStringLiteral("Total")).asFloat() - OldTotal)) {
        r.outcome = PoSaveOutcome::Refused; // the check told the user
        return r;
    }
    // With automatic numbering the number stays empty, and writeOrder posts the header through
    // PostWithNewDocNo instead.
    const QString number = dm_.AutoRunDocNo ? QString() : header("PoNo");

    // Taken before any write, so both the refusal path and the exception path can put the data
    // sets back as the user left them.
    const Snapshot before = snapshot();
    QString refusal;
    try {
        data::Transaction tx(db());
        refusal = writeOrder(number);
        if (refusal.isEmpty()) {
            // The order as stored now is what a next save of it compares with.
            AsRead stored = readStored(HeaderId);
            tx.commit();
            asRead_ = std::move(stored);
        }
    } catch (...) {
        // The transaction leaves scope without a commit. The data sets are put back before the
        // error travels on.
        restore(before);
        throw;
    }
    // This is reached after the transaction's scope has ended, so the refusal is shown only once
    // the writes are undone.
    if (!refusal.isEmpty()) {
        restore(before);
        refuse(refusal);
        r.outcome = PoSaveOutcome::Refused;
        return r;
    }
    // PoNo is read after posting because automatic numbering assigns it only then.
    PrintNo = header("PoNo");
    PrintYear = QHd->field(QStringLiteral("PoDate")).asDate().year();
    // From here on, cancel, approve and receive accept the order, and a next save runs the stored
    // check before asking.
    IsNewDocument = false;
    r.outcome = PoSaveOutcome::Saved;
    return r;
}

// Returns an empty string when the order is written and a message when it is refused. An aborted
// post and a conflicting edit are thrown instead. The header's update status chooses between the
// insert and the update path.
QString PoDocument::writeOrder(const QString& number) {
    QHd->edit();
    // PoDate is written back as a date alone. The lines then copy this value in writeLines.
    const QDate poDate = QHd->field(QStringLiteral("PoDate")).asDate();
    QHd->setValue(QStringLiteral("PoDate"), poDate);
    if (!QHd->field(QStringLiteral("ShipDate")).isNull())
        QHd->setValue(QStringLiteral("ShipDate"), QHd->field(QStringLiteral("ShipDate")).asDate());
    QHd->setValue(QStringLiteral("PoType"), kind_.typeCode);

    // A newly inserted header starts with its flags at N and CreditDays at 0 when empty. Its
    // Approved value is taken from the configuration.
    if (QHd->updateStatus() == data::UpdateStatus::Inserted) {
        for (const char* flag : {"Clear", "DelFlag", "Posted", "Imported"})
            QHd->setValue(QString::fromLatin1(flag), QStringLiteral("N"));
        if (QHd->field(QStringLiteral("CreditDays")).isNull())
            QHd->setValue(QStringLiteral("CreditDays"), 0);
        QHd->setValue(QStringLiteral("Approved"), config("PO_Approved"));
        // With manual numbering, a blank number is refused. A number already used by an order of
        // the same type is refused too.
        if (!dm_.AutoRunDocNo) {
            if (number.trimmed().isEmpty())
                return pomsg::numberRequired();
            const QString exists =
                QStringLiteral("Select Count(*) From %1 Where (PoNo = :No) And (PoType = :Type)")
                    .arg(kind_.headerTable());
            if (db().scalar(exists,
                            {{QStringLiteral("No"), number}, {QStringLiteral("Type"), kind_.typeCode}})
                    .toInt() > 0)
                return pomsg::numberTaken();
        }
        // Foreign orders pass an empty subtype. The document code also depends on the monthly
        // subtype and the order date.
        const QString subType = kind_.foreign ? QString() : header("SubType");
        NumberDocCode = numberDocCode(kind_, subType, monthlySubType(subType), poDate);
        const int id = dm_.AutoRunDocNo
                           ? dm_.PostWithNewDocNo(*QHd, poDate, NumberDocCode, QStringLiteral("PoNo"),
                                                  QStringLiteral("GetNo"))
                           : dm_.PostWithDocNo(*QHd, number, QStringLiteral("PoNo"), QStringLiteral("GetNo"));
        if (id <= 0)
            throw data::AbortError(); // the service has told the user; nothing is kept
        // The lines belong to the header just stored: its id as the save
        // returned it, not whatever identity the connection made last.
        HeaderId = id;
        dm_.AddUserLog(dm_.FuncAdd, 0, header("PoNo"));
    } else {
        // An existing order keeps its stored id. The check below runs inside the transaction and
        // holds the row until the commit.
        HeaderId = QHd->field(kId).asInteger();
        const QString refusal = storedRefusal(HeaderId);
        if (!refusal.isEmpty())
            return refusal;
        // Two users editing one order: the later save would silently put
        // back what the earlier one changed. It fails as a lost edit does,
        // and the user reads the order again.
        if (changedSinceRead(HeaderId)) {
            db().noteStatementFailed();
            throw data::DatabaseError(
                QStringLiteral("Couldn't perform the edit because another user changed the record. (%1: the "
                               "order was saved by another user after it was read)")
                    .arg(kind_.headerTable()));
        }
        QHd->applyUpdates();
        dm_.AddUserLog(dm_.FuncEdit, HeaderId, header("PoNo"));
    }
    // The lines are written after the header so that HeaderId is known for each of them.
    writeLines();
    // The requisition state of the lines' requisitions (MemPorqDt) is
    // recomputed here when requisitions come to the order form.
    if (!kind_.foreign)
        writeShip();
    return {};
}

// Every line is renumbered 1..n in grid order and given the header's id and date. Each line is
// reset to unreceived and open, with BackOrder set to Quantity times Fraction. For example, 10 ×
// 12 gives 120. A domestic line with project 0 takes the header's project. All rows are written by
// one applyUpdates at the end.
void PoDocument::writeLines() {
    const QVariant date = QHd->field(QStringLiteral("PoDate")).value();
    const QVariant project = kind_.foreign ? QVariant() : QHd->field(QStringLiteral("Project")).value();
    ControlsOff off(*QDt);
    for (int row = 0; row < QDt->recordCount(); ++row) {
        QDt->setRecNo(row);
        QDt->edit();
        QDt->setValue(kind_.lineHeaderColumn(), HeaderId);
        QDt->setValue(QStringLiteral("PoRecNo"), row + 1);
        QDt->setValue(QStringLiteral("PoDate"), date);
        if (!QDt->field(QStringLiteral("ShipDate")).isNull())
            QDt->setValue(QStringLiteral("ShipDate"), QDt->field(QStringLiteral("ShipDate")).asDate());
        QDt->setValue(QStringLiteral("Clear"), QStringLiteral("N"));
        QDt->setValue(QStringLiteral("Received"), 0);
        QDt->setValue(QStringLiteral("BackOrder"), QDt->field(QStringLiteral("Quantity")).asFloat() *
                                                       QDt->field(QStringLiteral("Fraction")).asFloat());
        if (QDt->field(QStringLiteral("Price")).isNull())
            QDt->setValue(QStringLiteral("Price"), 0); // a missing price is no price
        if (!kind_.foreign && QDt->field(QStringLiteral("Project")).asInteger() == 0)
            QDt->setValue(QStringLiteral("Project"), project);
        QDt->post();
    }
    QDt->applyUpdates();
}

void PoDocument::writeShip() {
    // With a ship address in use, the one ship row is linked to the header, and an empty ship set
    // writes nothing. Without one, any stored ship address of the order is deleted.
    if (UseShipAddr) {
        if (QShip->isEmpty())
            return;
        QShip->edit();
        QShip->setValue(QStringLiteral("PoHd"), HeaderId);
        QShip->applyUpdates();
    } else {
        db().execute(QStringLiteral("Delete From PoShip Where PoHd = :Id"),
                     {{QStringLiteral("Id"), HeaderId}});
    }
}

// Returns the first reason that forbids a change, or an empty string when there is none. A missing
// or cancelled row counts as cancelled, then comes posted. A Clear value that is not open, or any
// referencing document, counts as referenced. Last comes an approved order, but only when
// PO_Approved is configured as N.
QString PoDocument::storedRefusal(int headerId) {
    const QString table = kind_.headerTable();
    const data::ParamList id{{QStringLiteral("Id"), headerId}};
    // Inside a transaction, holds the order's row for the rest of it, so
    // that no other saver changes it between this look and the writes.
    if (db().inTransaction())
        db().execute(QStringLiteral("Update %1 Set DelFlag = DelFlag Where ID = :Id").arg(table), id);
    data::Query now(&db());
    now.setSql(QStringLiteral("Select DelFlag, Clear, Posted, Approved From %1 Where ID = :Id").arg(table));
    now.setParam(QStringLiteral("Id"), headerId);
    now.open();
    if (now.isEmpty() || flagSet(now.field(QStringLiteral("DelFlag")).asString()))
        return pomsg::cancelled();
    if (flagSet(now.field(QStringLiteral("Posted")).asString()))
        return pomsg::posted();
    if (!clearOpen(now.field(QStringLiteral("Clear")).asString()) || referencedByDocuments(headerId))
        return pomsg::referenced();
    if (configText("PO_Approved") == QStringLiteral("N") &&
        flagSet(now.field(QStringLiteral("Approved")).asString()))
        return pomsg::approvedLocked();
    return {};
}

// Only raw rows and column positions are kept here. The ID-keyed map is built later, on first use,
// by linesAsRead.
void PoDocument::keepLinesAsRead() {
    asRead_.lines.clear();
    asRead_.at.clear();
    for (const QString& c : lineColumns(kind_))
        asRead_.at << QDt->fieldIndex(c);
    asRead_.idAt = QDt->fieldIndex(QStringLiteral("ID"));
    const int rows = QDt->recordCount();
    asRead_.rows.resize(rows);
    for (int row = 0; row < rows; ++row)
        asRead_.rows[row] = QDt->rowValues(row);
}

// Builds the ID-to-values map from the kept rows once, then drops the rows so later calls return
// the same map. After a save, asRead_ comes from readStored with no rows, so its lines are
// returned as read. A repeated ID keeps the last row.
const QHash<int, QVector<QVariant>>& PoDocument::linesAsRead() {
    if (asRead_.rows.isEmpty())
        return asRead_.lines;
    asRead_.lines.reserve(asRead_.rows.size());
    for (const QVector<QVariant>& row : std::as_const(asRead_.rows)) {
        QVector<QVariant> values;
        values.reserve(asRead_.at.size());
        for (int column : std::as_const(asRead_.at))
            values << row[column];
        asRead_.lines.insert(row[asRead_.idAt].toInt(), values);
    }
    asRead_.rows.clear();
    return asRead_.lines;
}

namespace {

// A stored row read straight into the values compared, column by column from
// the one given in the order of the statement, converted as a data set
// converts them (the lines may also come from the line data set): no data
// set in between.
QVector<QVariant> storedRow(const data::Statement& st, int from) {
    // from is 0 for the header and 1 for the lines, which skips the leading ID. The values then
    // line up with the as-read vectors.
    QVector<QVariant> values;
    values.reserve(st.columnCount() - from);
    for (int c = from; c < st.columnCount(); ++c)
        values << st.value(c);
    return values;
}

} // namespace

// A single statement returns the stored line count and a reference count for the order. Any count
// above zero means referenced. When no row comes back, the facts stay as constructed.
PoDocument::StoredFacts PoDocument::readStoredFacts(int headerId) {
    StoredFacts stored;
    data::Statement hd(
        db(), QStringLiteral("Select (Select Count(*) From %1 C Where C.%2 = :Id), %3")
                  .arg(kind_.lineTable(), kind_.lineHeaderColumn(), referencesSql(QStringLiteral(":Id"))));
    hd.bind({{QStringLiteral("Id"), headerId}});
    hd.exec();
    if (hd.next()) {
        stored.lines = int(hd.integer(0));
        stored.referenced = hd.integer(1) > 0;
    }
    return stored;
}

// Values are kept in headerColumns order, the same order readStored selects. This lets
// changedSinceRead compare the two by position.
void PoDocument::keepHeaderAsRead() {
    asRead_.header.clear();
    const QVector<QVariant> row = QHd->rowValues(QHd->recNo());
    for (const QString& c : headerColumns(kind_))
        asRead_.header << row[QHd->fieldIndex(c)];
}

// When no header row is found, the result's header stays empty. changedSinceRead treats an empty
// header as changed.
PoDocument::AsRead PoDocument::readStored(int headerId) {
    AsRead stored;
    data::Statement hd(db(), QStringLiteral("Select %1 From %2 Where ID = :Id")
                                 .arg(headerColumns(kind_).join(QStringLiteral(", ")), kind_.headerTable()));
    hd.readWhole();
    hd.bind({{QStringLiteral("Id"), headerId}});
    hd.exec();
    if (!hd.next())
        return stored;
    stored.header = storedRow(hd, 0);
    stored.lines = readStoredLines(headerId);
    return stored;
}

// ID is selected first and kept as the key. The remaining columns follow lineColumns order, as in
// keepLinesAsRead.
QHash<int, QVector<QVariant>> PoDocument::readStoredLines(int headerId) {
    QHash<int, QVector<QVariant>> lines;
    data::Statement dt(db(), QStringLiteral("Select ID, %1 From %2 Where %3 = :Id")
                                 .arg(lineColumns(kind_).join(QStringLiteral(", ")), kind_.lineTable(),
                                      kind_.lineHeaderColumn()));
    dt.readWhole();
    dt.bind({{QStringLiteral("Id"), headerId}});
    dt.exec();
    while (dt.next())
        lines.insert(dt.value(0).toInt(), storedRow(dt, 1));
    return lines;
}

// Returns true for any difference. That covers a missing header, a differing header value or a
// different line count. It also covers a stored line ID that was not read, such as one line added
// and another deleted, and a line whose values differ. Values are compared pairwise with
// sameValue.
bool PoDocument::changedSinceRead(int headerId) {
    const auto same = [](const QVector<QVariant>& a, const QVector<QVariant>& b) {
        if (a.size() != b.size())
            return false;
        for (int i = 0; i < a.size(); ++i)
            if (!data::sameValue(a[i], b[i]))
                return false;
        return true;
    };
    const AsRead now = readStored(headerId);
    const QHash<int, QVector<QVariant>>& lines = linesAsRead();
    if (now.header.isEmpty() || !same(now.header, asRead_.header) || now.lines.size() != lines.size())
        return true;
    for (auto line = now.lines.cbegin(); line != now.lines.cend(); ++line) {
        const auto read = lines.constFind(line.key());
        if (read == lines.cend() || !same(*line, *read))
            return true;
    }
    return false;
}

// Copies the current header row and every line row by value. restore later writes them back by
// position.
PoDocument::Snapshot PoDocument::snapshot() const {
    Snapshot snap;
    QHd->checkBrowseOrPost();
    QDt->checkBrowseOrPost();
    snap.header = QHd->rowValues(QHd->recNo());
    for (int row = 0; row < QDt->recordCount(); ++row)
        snap.lines << QDt->rowValues(row);
    return snap;
}

// Values go back field by field, by position. Only rows that both the snapshot and the current
// data set have are touched. Afterwards the first line is current and both sets are put back into
// editing.
void PoDocument::restore(const Snapshot& snap) {
    auto put = [](data::Query* q, const QVector<QVariant>& values) {
        q->edit();
        for (int i = 0; i < values.size() && i < q->fieldCount(); ++i)
            q->field(i).setValue(values[i]);
        q->post();
    };
    put(QHd, snap.header);
    {
        ControlsOff off(*QDt);
        for (int row = 0; row < snap.lines.size() && row < QDt->recordCount(); ++row) {
            QDt->setRecNo(row);
            put(QDt, snap.lines[row]);
        }
    }
    if (!QDt->isEmpty())
        QDt->first();
    editBoth();
}

// Drops every unapplied change in both data sets rather than putting back a snapshot. cancel and
// receive use this on failure.
void PoDocument::discardChanges() {
    QHd->cancelUpdates();
    QDt->cancelUpdates();
    editBoth();
}

// ----------------------------------------------------------------- cancel

bool PoDocument::cancel() {
    // An order that was never saved has nothing stored to cancel.
    if (!QHd->isActive() || IsNewDocument)
        return false;
    if (flagSet(header("DelFlag"))) {
        refuse(pomsg::cancelled());
        return false;
    }
    if (const QString now = storedRefusal(QHd->field(kId).asInteger()); !now.isEmpty()) {
        refuse(now);
        return false;
    }
    // The reason is asked only where it is kept: the foreign header holds it
    // once the form's upgrade has added the column.
    const bool keepsReason =
        !kind_.foreign || db().hasColumn(kind_.headerTable(), QStringLiteral("RemarkDel"));
    QString reason;
    if (keepsReason)
        reason = ui::inputBox(pomsg::deleteReason(), pomsg::deleteReason()).value_or(QString()).left(100);
    if (!dm_.ConfirmMessage(config_.DeleteConfirmText))
        return false;

    // The order is read again by its number before writing. If it comes back as new, it no longer
    // exists and nothing is cancelled.
    OpenQuery(header("PoNo"));
    if (IsNewDocument)
        return false;
    const int id = QHd->field(kId).asInteger();
    QString refusal;
    try {
        data::Transaction tx(db());
        // Checked again inside the transaction, where storedRefusal also holds the row until the
        // commit.
        refusal = storedRefusal(id);
        if (refusal.isEmpty()) {
            QHd->edit();
            QHd->setValue(QStringLiteral("DelFlag"), QStringLiteral("Y"));
            // The reason goes through the data set when the header query has the column. Otherwise
            // it is written by a direct update below, as long as the table has it.
            if (QHd->hasField(QStringLiteral("RemarkDel")))
                QHd->setValue(QStringLiteral("RemarkDel"), reason);
            QHd->applyUpdates();
            if (keepsReason && !QHd->hasField(QStringLiteral("RemarkDel")))
                db().execute(QStringLiteral("Update %1 Set RemarkDel = :Reason Where ID = :Id")
                                 .arg(kind_.headerTable()),
                             {{QStringLiteral("Reason"), reason}, {QStringLiteral("Id"), id}});
            dm_.AddUserLog(dm_.FuncDelete, id, header("PoNo"));
            // The header stays, flagged cancelled. Its lines are deleted from the database by the
            // applyUpdates that follows.
            removeAllLines(*QDt);
            QDt->applyUpdates();
            // The requisition state of the lines' requisitions is recomputed
            // here when requisitions come to the order form.
            tx.commit();
        }
    } catch (...) {
        discardChanges();
        throw;
    }
    if (!refusal.isEmpty()) {
        discardChanges();
        refuse(refusal);
        return false;
    }
    return true;
}

// ------------------------------------------------------------------- copy

bool PoDocument::copyFrom(const QString& number) {
    // A copy only fills an order that has not been saved. When no source order is found, nothing
    // is changed.
    if (!QHd->isActive() || !IsNewDocument)
        return false;
    QCOPYHD->setParam(QStringLiteral("GetNo"), number);
    QCOPYHD->setParam(QStringLiteral("GetType"), kind_.typeCode);
    QCOPYHD->open();
    if (QCOPYHD->isEmpty())
        return false;
    if (flagSet(QCOPYHD->field(QStringLiteral("DelFlag")).asString())) {
        refuse(pomsg::cancelled());
        return false;
    }
    // The number, the links to other documents and the key stay the new
    // order's own.
    static const QSet<QString> kept{QStringLiteral("PONO"),        QStringLiteral("SOHD"),
                                    QStringLiteral("WORKORDERHD"), QStringLiteral("PORQHD"),
                                    QStringLiteral("PORQNO"),      QStringLiteral("PORQDATE"),
                                    QStringLiteral("ID")};
    QHd->edit();
    for (int i = 0; i < QCOPYHD->fieldCount(); ++i) {
        const QString name = QCOPYHD->fieldDef(i).name;
        // Names are matched in upper case, so the kept columns are skipped whatever their case.
        // Only fields the new header also has are copied.
        if (!kept.contains(name.toUpper()) && QHd->hasField(name))
            QHd->setValue(name, QCOPYHD->field(i).value());
    }
    QHd->setValue(QStringLiteral("Approved"), config("PO_Approved"));
    // A copy is a new order: open, not printed, not cancelled.
    for (const char* flag : {"Clear", "DelFlag", "Posted", "Imported"})
        QHd->setValue(QString::fromLatin1(flag), QStringLiteral("N"));
    if (!kind_.foreign) {
        QHd->setValue(QStringLiteral("Printed"), QStringLiteral("N"));
        QHd->setValue(QStringLiteral("RemarkDel"), QVariant());
    }

    const int sourceId = QCOPYHD->field(kId).asInteger();
    QCOPYDT->setParam(QStringLiteral("GetHdId"), sourceId);
    QCOPYDT->setParam(QStringLiteral("GetVId"), QCOPYHD->field(VendorField).asInteger());
    QCOPYDT->open();
    // Any lines already entered are replaced by the source order's lines. Each line's ID is left
    // for the new rows.
    removeAllLines(*QDt);
    {
        ControlsOff off(*QDt);
        for (QCOPYDT->first(); !QCOPYDT->eof(); QCOPYDT->next()) {
            QDt->append();
            for (int i = 0; i < QCOPYDT->fieldCount(); ++i) {
                const QString name = QCOPYDT->fieldDef(i).name;
                if (name.compare(kId, Qt::CaseInsensitive) != 0 && QDt->hasField(name))
                    QDt->setValue(name, QCOPYDT->field(i).value());
            }
            QDt->post();
        }
    }
    QDt->first();

    // Domestic only: a source ship address is copied without its header link, and UseShipAddr is
    // turned on so save writes it.
    if (!kind_.foreign) {
        QCOPYSHIP->setParam(QStringLiteral("GetHdId"), sourceId);
        QCOPYSHIP->open();
        if (!QCOPYSHIP->isEmpty()) {
            QShip->edit();
            for (int i = 0; i < QCOPYSHIP->fieldCount(); ++i) {
                const QString name = QCOPYSHIP->fieldDef(i).name;
                if (name.compare(QStringLiteral("PoHd"), Qt::CaseInsensitive) != 0)
                    QShip->setValue(name, QCOPYSHIP->field(i).value());
            }
            QShip->post();
            UseShipAddr = true;
        }
    }
    // Totals are recomputed from the copied lines, and the order is left in editing for the user.
    calculate();
    editBoth();
    return true;
}

// ---------------------------------------------------------------- approve

bool PoDocument::approve() {
    if (!QHd->isActive() || IsNewDocument)
        return false;
    if (flagSet(header("DelFlag"))) {
        refuse(pomsg::cancelled());
        return false;
    }
    // The action toggles. An approved order is set back to N, and any other order is approved.
    const bool withdraw = flagSet(header("Approved"));
    if (!dm_.ConfirmMessage(withdraw ? QStringLiteral("Confirm Cancel Approve ?")
                                     : QStringLiteral("Confirm Approve ?")))
        return false;
    const int id = QHd->field(kId).asInteger();
    const QString table = kind_.headerTable();
    bool cancelled = false;
    {
        // The stored cancel flag is read inside the transaction. An order cancelled by another
        // user meanwhile is not changed, and the refusal is told after the scope ends.
        data::Transaction tx(db());
        const data::ParamList key{{QStringLiteral("Id"), id}};
        cancelled = flagSet(
            db().scalar(QStringLiteral("Select DelFlag From %1 Where ID = :Id").arg(table), key).toString());
        if (!cancelled) {
            db().execute(QStringLiteral("Update %1 Set Approved = :Approved Where ID = :Id").arg(table),
                         {{QStringLiteral("Approved"), withdraw ? QStringLiteral("N") : QStringLiteral("Y")},
                          {QStringLiteral("Id"), id}});
            tx.commit();
        }
    }
    if (cancelled) {
        refuse(pomsg::cancelled());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- receive

bool PoDocument::receive() {
    // Receiving needs a saved, approved order with at least one line.
    if (!QHd->isActive() || IsNewDocument || QDt->isEmpty() || !flagSet(header("Approved")))
        return false;
    if (flagSet(header("DelFlag"))) {
        refuse(pomsg::cancelled());
        return false;
    }
    // The direction is taken from the current line's Clear flag. Every line and the header then
    // get the same flag.
    const bool withdraw = flagSet(QDt->field(QStringLiteral("Clear")).asString());
    if (!dm_.ConfirmMessage(withdraw ? s("ยกเลิก การรับของ ?") : s("ยืนยัน การรับของ ?")))
        return false;
    const QString flag = withdraw ? QStringLiteral("N") : QStringLiteral("Y");
    try {
        data::Transaction tx(db());
        for (int row = 0; row < QDt->recordCount(); ++row) {
            QDt->setRecNo(row);
            QDt->edit();
            // For example, Quantity 5 and Fraction 12 give 60. Receiving sets Received 60 and
            // BackOrder 0, and withdrawing sets them to 0 and 60.
            const double full = QDt->field(QStringLiteral("Quantity")).asFloat() *
                                QDt->field(QStringLiteral("Fraction")).asFloat();
            QDt->setValue(QStringLiteral("Received"), withdraw ? 0.0 : full);
            QDt->setValue(QStringLiteral("BackOrder"), withdraw ? full : 0.0);
            QDt->setValue(QStringLiteral("Clear"), flag);
            QDt->post();
        }
        QDt->applyUpdates();
        QHd->edit();
        QHd->setValue(QStringLiteral("Clear"), flag);
        QHd->applyUpdates();
        tx.commit();
    } catch (...) {
        discardChanges();
        throw;
    }
    // The closing message is also shown through refuse.
    refuse(withdraw ? s("ยกเลิก รับของเรียบร้อย") : s("รับของเรียบร้อย"));
    return true;
}

// ---------------------------------------------------------------- printed

bool PoDocument::markPrinted() {
    // Only domestic orders are marked, and only once a header id is known from a save. The stored
    // row is updated directly; the data set is not touched.
    if (kind_.foreign || HeaderId <= 0)
        return false;
    db().execute(QStringLiteral("Update PoHd Set Printed = 'Y' Where ID = :Id"),
                 {{QStringLiteral("Id"), HeaderId}});
    return true;
}

} // namespace zelt::purchasing
