#pragma once

#include "purchasing/PoAmounts.h"
#include "purchasing/PoState.h"
#include "purchasing/PoStatements.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

namespace zelt::data {
class DataSet;
class Database;
class Query;
class UpdateSql;
} // namespace zelt::data

namespace zelt::shell {
class TDM;
class TDMConfig;
} // namespace zelt::shell

namespace zelt::purchasing {

// Where the form puts the focus after a refusal.
enum class PoFocus { None, Vendor, Department, Rate, Lines };

// The answer of the completeness check: the message to show (empty when
// the order is complete), the control to focus and, for a line, its row.
struct PoCheck {
    bool ok = true;
    QString message;
    PoFocus focus = PoFocus::None;
    int line = -1;
};

enum class PoNumberStep { Opened, Restart };
enum class PoSaveOutcome { Saved, Refused, Declined };

struct PoSaveResult {
    PoSaveOutcome outcome = PoSaveOutcome::Declined;
    PoFocus focus = PoFocus::None;
    int line = -1;
};

// One purchase order of a kind, held in the form's data sets with cached
// updates, and the steps of its life without a window: a new order, the
// number typed, the date and sub type, the completeness check, the save in
// one transaction, cancelling, copying, approving, the printed mark and the
// manual receive. Messages and questions go through the modal seam (the
// company module's ConfirmMessage, ui::showMessage, ui::inputBox); what the
// form must do around each step is said with the step.
//
// Database errors are not caught: they travel on to the application's error
// handler after the transaction has been rolled back, and the data sets hold
// what the user typed, so the same order can be saved again.
class PoDocument : public QObject {
    Q_OBJECT
public:
    PoDocument(const PoKind& kind, shell::TDM& dm, shell::TDMConfig& config, QObject* parent = nullptr);
    ~PoDocument() override;

    const PoKind& kind() const { return kind_; }

    // ---- the form's data sets, on the company connection
    data::Query* QHd; // header by :GetNo and :GetType
    data::UpdateSql* UHd;
    data::Query* QDt; // lines by :GetHdId, the vendor's own codes by :GetVId
    data::UpdateSql* UDt;
    data::Query* QShip; // delivery address (local orders; empty for foreign ones)
    data::UpdateSql* UShip;
    data::Query* QWhIN;               // the default receiving warehouse of new lines: its first row
    data::Query* QGetSubtype;         // sub types offered (local orders)
    data::Query* QGetAutoRunDocMonth; // whether a sub type numbers per month
    data::Query* QCOPYHD;
    data::Query* QCOPYDT;
    data::Query* QCOPYSHIP;

    // ---- the open order
    bool IsNewDocument = true;
    bool NumberPending = false;   // the number has not been processed since the new order
    bool LinesLocked = false;     // lines only from requisitions: no insert, no delete
    bool TaxAdjusted = false;     // the VAT total was typed over (the form's check box)
    bool UseShipAddr = false;     // the delivery dialog's box (local orders)
    bool LinesReferenced = false; // live receipts or import documents took lines of it
    QString VendorField;
    QString PrintDocCode;
    QString NumberDocCode;
    QString DefaultSubType;
    int DocumentLength = 0;
    int PriceDecimals = 3;
    double OldTotal = 0;
    int HeaderId = 0;
    // Set by a save for the print dialog: the stored number and its year.
    QString PrintNo;
    int PrintYear = 0;
    // The footer of the last calculation (not stored).
    PoTotals Totals;

    // Form show: the company connection, the import-vendor filter of the
    // header statement for users who may not see import vendors (local),
    // the sub types (DefaultSubType).
    void prepare();

    // Opens the order of that number and kind (empty: a blank order with one
    // empty line of type "P").
    void OpenQuery(const QString& number);

    // The data of the new-order step (AcNewExecute): the settings read
    // again, the default warehouse, a blank order, its numbering code and
    // length, LinesLocked, the price decimals. The form then resets its
    // footer and focuses the date; NumberPending is true.
    void newDocument();

    // Leaving the number entry (or entering another header entry while
    // NumberPending). Restart: the user was told why (no number without
    // automatic numbering, or a number held by an order the user may not
    // see) and the form starts a new order. Opened: the form applies
    // state() and disables the number entry.
    PoNumberStep openNumber(const QString& number);

    // Leaving the date entry or the sub type box: the numbering code of the
    // sub type and date. Restart as for the number.
    PoNumberStep dateExit();

    // What the open order allows.
    PoStateInput stateInput() const;
    PoStateView state() const { return decideState(stateInput()); }

    // The vendor and completeness checks of the save, in the order the user
    // is told; lines without a product are removed on the way.
    PoCheck checkComplete();

    // Recalculates the order (Totals) and tells the user when header
    // discounts had to be dropped.
    void calculate();

    // AcSaveExecute after the form has moved the focus out of the edit in
    // progress: checks, the save question, the amounts, then one transaction
    // (the number reserved by the server for a new order or the typed one,
    // the header, the lines, the delivery address, the user log). Saved: the
    // form opens the print dialog with PrintNo, PrintYear and PrintDocCode,
    // calls markPrinted() when printed, and starts a new order. Refused: the
    // user was told; focus as given. Declined: the user said no.
    PoSaveResult save();

    // AcDelExecute: asks the reason and the delete question, then marks the
    // stored order cancelled and removes its lines in one transaction. True:
    // the form starts a new order.
    bool cancel();

    // AcCopyExecute with the number the order search chose: a new order
    // takes over the header, lines and delivery address of the stored order
    // of the same kind. False when there is no such order (or it is refused).
    bool copyFrom(const QString& number);

    // AcApproveExecute: approves the stored order, or withdraws the approval
    // when it is "Y", after the question. True: the form starts a new
    // order. An error travels on and the order stays on screen.
    bool approve();

    // AcClearExecute (manual receive of an approved order): every line
    // received in full, or, when the current line is, the receipt withdrawn.
    bool receive();

    // After the print dialog reported a print: the printed mark of a local
    // order (the foreign header keeps none). False when nothing was marked.
    bool markPrinted();

private:
    data::Database& db() const;
    QVariant config(const char* column) const;
    QString configText(const char* column) const;
    QString header(const char* column) const;
    void openWarehouse();
    void openSubtypes();
    void documentSetup(const QDate& date);
    void setLinesLocked();
    bool monthlySubType(const QString& subType);
    bool numberHeldElsewhere(const QString& number);
    bool referencedByDocuments(int headerId);
    // How many lines of the order whose id the expression gives live
    // documents took.
    QString referencesSql(const QString& id) const;
    // Inside the save's transaction, with the order's row held: whether
    // another user saved the order since this one read it (a column the
    // save writes differs, or a line came or went).
    bool changedSinceRead(int headerId);
    // The stored order as it is now (inside a transaction: locked for the
    // rest of it); the message of a refusal, empty when it may be changed.
    QString storedRefusal(int headerId);
    // The save's writes inside the transaction; the message of a refusal.
    QString writeOrder(const QString& number);
    void writeLines();
    void writeShip();
    void setNewOrderDefaults();

    // The stored order's written columns as they were read, lines by id,
    // converted as the data sets convert them (the lines may come from the
    // line data set itself); only ever compared with another read.
    struct AsRead {
        QVector<QVariant> header;
        QHash<int, QVector<QVariant>> lines;
        // Or, until a save compares them (most opened orders are never
        // saved), the line data set's rows as it read them, shared with it
        // so that keeping them copies nothing, and the places of the
        // written columns and of the id in them.
        QVector<QVector<QVariant>> rows;
        QVector<int> at;
        int idAt = -1;
    };
    AsRead asRead_;
    // The stored order now, its lines by id.
    AsRead readStored(int headerId);
    QHash<int, QVector<QVariant>> readStoredLines(int headerId);
    // What the header data set does not read of a stored order: how many
    // lines are stored under it (the line statement leaves out a line
    // without its product or unit), and whether documents took lines of it.
    struct StoredFacts {
        int lines = 0;
        bool referenced = false;
    };
    StoredFacts readStoredFacts(int headerId);
    // Keeps the header of the header data set as it was read.
    void keepHeaderAsRead();
    // Keeps the lines of the line data set as it was read.
    void keepLinesAsRead();
    // The lines as read, by id.
    const QHash<int, QVector<QVariant>>& linesAsRead();

    struct Snapshot {
        QVector<QVariant> header;
        QVector<QVector<QVariant>> lines;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& snap);
    void editBoth();
    // Header and lines back as they were read, in edit state (after a
    // refused or failed cancel or receive, which act on the stored order).
    void discardChanges();
    void refuse(const QString& message) const;

    PoKind kind_;
    shell::TDM& dm_;
    shell::TDMConfig& config_;
    bool blank_ = true;
    bool storedSubTypeNull_ = false;
};

} // namespace zelt::purchasing
