#pragma once

#include "server/ServerFixture.h"

#include <QString>

namespace zelt::test {

// A company with builders for what an import lot gathers: lots, products,
// import documents with their duty rows and lines, and the expense bills and
// payments booked against a lot.
class ImportFixture : public CompanyFixture {
protected:
    int insert(const QString& sql, const data::ParamList& params) {
        db->execute(sql, params);
        return db->lastIdentity().toInt();
    }
    int lot(const QString& code) {
        return insert(QStringLiteral("INSERT INTO ImportLotNo (Code, Description) VALUES (:c, :c)"),
                      {{QStringLiteral("c"), code}});
    }
    int product(const QString& code) {
        return insert(QStringLiteral("INSERT INTO Product (Code, ThaiName) VALUES (:c, :n)"),
                      {{QStringLiteral("c"), code}, {QStringLiteral("n"), QStringLiteral("สินค้า ") + code}});
    }
    int currency(const QString& code) {
        return insert(
            QStringLiteral("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('CURRENCY', :c, :c)"),
            {{QStringLiteral("c"), code}});
    }
    // An import document of the lot in a currency at a rate; delFlag "Y" is
    // a cancelled one.
    int document(int lotId, int currencyId, double rate, const QString& delFlag = QStringLiteral("N")) {
        return insert(QStringLiteral("INSERT INTO ImHd (ImNo, ImportLotNo, Currency, ExchangeRate, DelFlag) "
                                     "VALUES (:no, :lot, :cur, :rate, :del)"),
                      {{QStringLiteral("no"), QStringLiteral("IM%1").arg(++documents_)},
                       {QStringLiteral("lot"), lotId},
                       {QStringLiteral("cur"), currencyId},
                       {QStringLiteral("rate"), rate},
                       {QStringLiteral("del"), delFlag}});
    }
    int duty(int documentId, double total) {
        return insert(QStringLiteral("INSERT INTO ImDuty (ImHd, DutyNo, Total) VALUES (:doc, :no, :total)"),
                      {{QStringLiteral("doc"), documentId},
                       {QStringLiteral("no"), ++duties_},
                       {QStringLiteral("total"), total}});
    }
    // A line of quantity units of fraction pieces each, for a foreign total.
    void line(int documentId, int productId, int dutyId, double quantity, double total, int fraction = 1) {
        insert(
            QStringLiteral("INSERT INTO ImDt (ImHd, Product, Warehouse, ImDuty, Quantity, Fraction, Total) "
                           "VALUES (:doc, :p, 1, :duty, :q, :f, :total)"),
            {{QStringLiteral("doc"), documentId},
             {QStringLiteral("p"), productId},
             {QStringLiteral("duty"), dutyId},
             {QStringLiteral("q"), quantity},
             {QStringLiteral("f"), fraction},
             {QStringLiteral("total"), total}});
    }
    // A payment of the foreign-payables module with one line.
    void payment(int lotId, double paid, double tax, const QString& delFlag = QStringLiteral("N")) {
        const int hd =
            insert(QStringLiteral("INSERT INTO frmiscpdhd (importlotno, delflag) VALUES (:lot, :del)"),
                   {{QStringLiteral("lot"), lotId}, {QStringLiteral("del"), delFlag}});
        insert(
            QStringLiteral("INSERT INTO frmiscpddt (frmiscpdhd, paidamount, taxamount) VALUES (:hd, :p, :t)"),
            {{QStringLiteral("hd"), hd}, {QStringLiteral("p"), paid}, {QStringLiteral("t"), tax}});
    }
    // A credit receipt ("MrHd") or cash purchase ("PcHd") of import expenses
    // with its total, its VAT and its currency rate.
    void bill(const QString& table, int lotId, double total, double vat, const QVariant& rate,
              const QString& delFlag = QStringLiteral("N")) {
        const QString prefix = table.left(2);
        insert(QStringLiteral(
                   "INSERT INTO %1 (%2Type, %2No, Vendor, ImportLotNo, Total, TaxTotal, Rate, DelFlag) "
                   "VALUES ('S', :no, 1, :lot, :total, :vat, :rate, :del)")
                   .arg(table, prefix),
               {{QStringLiteral("no"), QStringLiteral("B%1").arg(++bills_)},
                {QStringLiteral("lot"), lotId},
                {QStringLiteral("total"), total},
                {QStringLiteral("vat"), vat},
                {QStringLiteral("rate"), rate},
                {QStringLiteral("del"), delFlag}});
    }

private:
    int documents_ = 0;
    int duties_ = 0;
    int bills_ = 0;
};

} // namespace zelt::test
