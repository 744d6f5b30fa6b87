#include "imports/ImportCostData.h"

#include "platform/data/Database.h"
#include "platform/data/Dialect.h"
#include "platform/data/Statement.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstddef>

using namespace Qt::StringLiterals;

namespace zelt::imports {
namespace {

// A cancelled import document keeps its lines; only live documents count.
constexpr auto LiveDocument = "COALESCE(H.DelFlag, 'N') <> 'Y'";

// A product bought in several units within one lot (cartons and pieces) is
// counted in its smallest unit: each line's quantity times the line's
// Fraction (pieces per unit), so that the quantities add up and the price and
// the cost are per piece. A Fraction of 0 or none counts as 1.
constexpr auto Pieces =
    "CASE WHEN COALESCE(D.Fraction, 0) IN (0, 1) THEN D.Quantity ELSE D.Quantity * D.Fraction END";

// The lines of one product under one duty row in one document, added up.
struct LineGroup {
    int product = 0;
    int dutyRow = 0;
    int document = 0;
    double quantity = 0;
    double total = 0;
    double baht = 0; // once the document's rate is known
};

// The lines of the lot's live documents (a cancelled document keeps its
// lines; they no longer count), added up per product, duty row and document.
// A server adds them up where they are stored and sends the sums; the
// embedded engine hands the lines over and the program adds them up, which
// spares the engine a sort of every line.
std::vector<LineGroup> readLines(data::Database& db, int lotId) {
    const QString from =
        u" FROM ImDt D INNER JOIN ImHd H ON H.ID = D.ImHd WHERE H.ImportLotNo = :GetId AND "_s +
        QLatin1StringView(LiveDocument);
    const QString pieces = QLatin1StringView(Pieces);
    const QString sql = db.dialect().inProcess()
                            ? u"SELECT D.Product, D.ImDuty, D.ImHd, "_s + pieces + u", D.Total"_s + from
                            : u"SELECT D.Product, D.ImDuty, D.ImHd, SUM("_s + pieces + u"), SUM(D.Total)"_s +
                                  from + u" GROUP BY D.Product, D.ImDuty, D.ImHd"_s;
    data::Statement st(db, sql);
    st.readWhole();
    st.bind({{u"GetId"_s, lotId}});
    st.exec();
    std::vector<LineGroup> groups;
    QHash<QPair<quint64, int>, std::size_t> at; // (product, duty row, document) -> its group
    while (st.next()) {
        const int product = int(st.integer(0));
        const int dutyRow = int(st.integer(1));
        const int document = int(st.integer(2));
        const QPair<quint64, int> key(quint64(quint32(product)) << 32 | quint32(dutyRow), document);
        auto it = at.constFind(key);
        if (it == at.cend()) {
            it = at.insert(key, groups.size());
            groups.push_back({product, dutyRow, document, 0, 0, 0});
        }
        LineGroup& g = groups[*it];
        g.quantity += st.number(3);
        g.total += st.number(4);
    }
    return groups;
}

struct Document {
    double rate = 0;
    int currency = -1;    // none
    QString currencyCode; // the currency's code, empty when it has none
};

// The lot's import expenses in baht, net of VAT, cancelled documents left out.
// One rule for every source: the payments of the foreign-payables module are
// their paid amounts less their tax; a credit receipt or cash purchase booked
// against the lot counts with its total less its VAT (TaxTotal), converted at
// the bill's own rate. A bill in baht has rate 1; one without a rate counts as
// baht.
QString expenseColumns() {
    const QString bill = u"(SELECT COALESCE(SUM((B.Total - COALESCE(B.TaxTotal, 0)) * "
                         "COALESCE(NULLIF(B.Rate, 0), 1)), 0) FROM %1 B "
                         "WHERE B.ImportLotNo = :GetId AND COALESCE(B.DelFlag, 'N') <> 'Y')"_s;
    return u"(SELECT COALESCE(SUM(D.paidamount - COALESCE(D.taxamount, 0)), 0) "
           "FROM frmiscpddt D INNER JOIN frmiscpdhd H ON H.id = D.frmiscpdhd "
           "WHERE H.importlotno = :GetId AND COALESCE(H.delflag, 'N') <> 'Y'), "_s +
           bill.arg(u"MrHd"_s) + u", "_s + bill.arg(u"PcHd"_s);
}

// What the lot holds besides its lines, in one small statement: the duty of
// each duty row the lines name (a name without a row is absent), the rate,
// currency and currency code of the lot's live documents, and the lot's
// expenses. Each value comes once, not on every product's row.
double readDutyRowsDocumentsAndExpenses(data::Database& db, int lotId, const QVector<qint64>& dutyRows,
                                        QHash<int, double>& dutyOf, QHash<int, Document>& documents) {
    // The expenses' columns are numbers on every row, so that the engine
    // can match the three parts' columns.
    const QString none = u"CAST(NULL AS NUMERIC)"_s;
    data::Statement st(
        db, u"SELECT 'Y', Y.ID, Y.Total, NULL, NULL, %1, %1, %1 FROM ImDuty Y WHERE Y.ID IN ("_s.arg(none) +
                db.dialect().integerListSql(u":Ids"_s) +
                u") UNION ALL SELECT 'H', H.ID, H.ExchangeRate, H.Currency, M.Code, NULL, NULL, NULL "
                "FROM ImHd H LEFT JOIN Misc M ON M.Id = H.Currency AND M.GroupCode = 'CURRENCY' "
                "WHERE H.ImportLotNo = :GetId AND "_s +
                QLatin1StringView(LiveDocument) + u" UNION ALL SELECT 'E', NULL, NULL, NULL, NULL, "_s +
                expenseColumns());
    st.readWhole();
    st.bind({{u"GetId"_s, lotId}, {u"Ids"_s, data::Dialect::integerListText(dutyRows)}});
    st.exec();
    double expense = 0;
    while (st.next()) {
        const QString kind = st.value(0).toString();
        const int id = int(st.integer(1));
        if (kind == u"Y")
            dutyOf.insert(id, st.number(2));
        else if (kind == u"H")
            documents.insert(id,
                             {st.number(2), st.isNull(3) ? -1 : int(st.integer(3)), st.value(4).toString()});
        else
            expense = st.number(5) + st.number(6) + st.number(7);
    }
    return expense;
}

} // namespace

LotData readLot(data::Database& db, int lotId) {
    if (!db.isOpen())
        db.open();
    LotData lot;
    std::vector<LineGroup> groups = readLines(db, lotId);
    if (groups.empty())
        return lot;

    QSet<qint64> named;
    for (const LineGroup& g : groups)
        named.insert(g.dutyRow);
    QVector<qint64> dutyIds(named.cbegin(), named.cend());
    std::sort(dutyIds.begin(), dutyIds.end());
    QHash<int, double> dutyOf;
    QHash<int, Document> documents;
    const double expense = readDutyRowsDocumentsAndExpenses(db, lotId, dutyIds, dutyOf, documents);

    // A line whose duty class names no duty row is not part of the
    // shipment's cost. The documents whose lines count share one currency,
    // or the sheet has none. Each document's lines are converted at its own
    // rate.
    std::erase_if(groups, [&](const LineGroup& g) { return !dutyOf.contains(g.dutyRow); });
    if (groups.empty())
        return lot;
    QSet<int> currencies;
    QString currencyCode;
    for (LineGroup& g : groups) {
        const Document d = documents.value(g.document);
        currencies.insert(d.currency);
        currencyCode = d.currencyCode;
        g.baht = g.total * d.rate;
    }
    lot.oneCurrency = currencies.size() <= 1;

    QHash<int, std::vector<std::size_t>> ofProduct; // product -> its groups, as read
    QVector<qint64> productIds;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        std::vector<std::size_t>& mine = ofProduct[groups[i].product];
        if (mine.empty())
            productIds << groups[i].product;
        mine.push_back(i);
    }
    std::sort(productIds.begin(), productIds.end());

    // The products that are in the product file, ordered by code.
    data::Statement st(db, u"SELECT P.Id, P.Code, P.ThaiName FROM ProductView P WHERE P.Id IN ("_s +
                               db.dialect().integerListSql(u":Ids"_s) + u") ORDER BY P.Code, P.Id"_s);
    st.readWhole();
    st.bind({{u"Ids"_s, data::Dialect::integerListText(productIds)}});
    st.exec();
    std::vector<int> productOf;   // the product of each row
    QHash<int, double> rowAmount; // duty row -> the amount of its counted lines
    while (st.next()) {
        LotProduct& p = lot.products.emplace_back();
        productOf.push_back(int(st.integer(0)));
        p.code = st.value(1).toString();
        p.thaiName = st.value(2).toString();
        for (std::size_t i : *ofProduct.constFind(productOf.back())) {
            const LineGroup& g = groups[i];
            p.quantity += g.quantity;
            p.total += g.total;
            p.baht += g.baht;
            rowAmount[g.dutyRow] += g.total;
        }
    }

    if (lot.products.empty())
        return lot;
    lot.expense = expense;
    if (lot.oneCurrency)
        lot.currencyCode = currencyCode;

    // Each duty row is spread over the lines that name it in proportion to
    // their amounts, as the ImDtDuty view does: a product's duty is the sum
    // over its duty rows of the row's duty times the product's share of the
    // row's amount.
    for (std::size_t r = 0; r < lot.products.size(); ++r) {
        for (std::size_t i : *ofProduct.constFind(productOf[r])) {
            const LineGroup& g = groups[i];
            const double of = rowAmount.value(g.dutyRow);
            if (of != 0)
                lot.products[r].duty += dutyOf.value(g.dutyRow) * g.total / of;
        }
    }
    return lot;
}

} // namespace zelt::imports
