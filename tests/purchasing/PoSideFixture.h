#pragma once

// Local orders, receipts and cash purchases for the order form's side
// dialogs, on the company of the order's life:
//   PO-001  V01  05/03  ship 20/03  open, not approved; lines P100, P100, P200
//           (the second P100 line received); work order WO-17, project
//           PRJ-A, requisition PR-9, sub type EP
//   PO-002  V02  06/03  no ship date, partly received, approved; line P200
//   PO-003  V01  07/03  fully received, approval not set; line P100 received
//   PO-004  V99  05/03  an import vendor's open order; line P100
//   PO-005  V01  08/03  cancelled, no lines
//   PO-006  V01  09/03  open; line P200
//   PS-001  V01  a service order (another kind)
// Receipts of P100 by the box: twelve from V01 (one a day from 1 February,
// price 100 + day), one cancelled and newer, one from V02, one by the piece.
// Cash purchases of P100 from V01 by the piece.
#include "PoLifecycleFixture.h"

namespace zelt::test {

class PoSideFixture : public PoLifecycleFixture {
protected:
    void SetUp() override {
        PoLifecycleFixture::SetUp();
        v01 = insertId(
            u("INSERT INTO Vendor (Code, Name, PhoneNo) VALUES ('V01', 'ไทยนิวเมติกส์', '02-555-0101')"));
        v02 = insertId(u("INSERT INTO Vendor (Code, Name) VALUES ('V02', 'สยามวาล์ว')"));
        v99 = insertId(u("INSERT INTO Vendor (Code, Name, VendorImport) VALUES ('V99', 'Import Co', 'Y')"));
        piece = seed->scalar(u("SELECT Id FROM ProductUnits WHERE Product = :p AND Fraction = 1"),
                             {{u("p"), product}})
                    .toInt();
        p200 = insertId(u("INSERT INTO Product (Code, ThaiName, ProductType, LotControl) VALUES ('P200', "
                          "'ข้อต่อลม', 'P', 'N')"));
        p200unit = insertId(u("INSERT INTO ProductUnits (Product, UnitName, Fraction, PurcFlag) VALUES (:p, "
                              "'ชิ้น', 1, 'Y')"),
                            {{u("p"), p200}});
        const int workOrder = insertId(u("INSERT INTO WorkOrderHd (WorkOrderNo) VALUES ('WO-17')"));
        const int project =
            insertId(u("INSERT INTO Project (Code, Description) VALUES ('PRJ-A', 'อาคาร A')"));
        const int requisition = insertId(u("INSERT INTO PoRQHd (PoRQNo) VALUES ('PR-9')"));

        const int po1 = order("PO-001", v01, {2026, 3, 5}, {2026, 3, 20}, "N", "N");
        seed->execute(u("UPDATE PoHd SET WorkOrderHd = :w, Project = :j, porqhd = :r, SubType = 'EP' "
                        "WHERE Id = :h"),
                      {{u("w"), workOrder}, {u("j"), project}, {u("r"), requisition}, {u("h"), po1}});
        line(po1, product, box, 5, 120, "N");
        line(po1, product, box, 1, 118, "Y");
        line(po1, p200, p200unit, 10, 15, "N");
        line(order("PO-002", v02, {2026, 3, 6}, {}, "P", "Y"), p200, p200unit, 4, 16, "N");
        line(order("PO-003", v01, {2026, 3, 7}, {2026, 3, 25}, "Y", nullptr), product, box, 2, 121, "Y");
        line(order("PO-004", v99, {2026, 3, 5}, {2026, 3, 20}, "N", "N"), product, box, 3, 119, "N");
        seed->execute(u("UPDATE PoHd SET DelFlag = 'Y' WHERE Id = :h"),
                      {{u("h"), order("PO-005", v01, {2026, 3, 8}, {}, "N", "N")}});
        line(order("PO-006", v01, {2026, 3, 9}, {}, "N", "N"), p200, p200unit, 7, 14, "N");
        const int service = order("PS-001", v01, {2026, 3, 5}, {}, "N", "N");
        seed->execute(u("UPDATE PoHd SET PoType = 'S' WHERE Id = :h"), {{u("h"), service}});

        for (int day = 1; day <= 12; ++day)
            receipt(QStringLiteral("MR-%1").arg(day, 3, 10, QLatin1Char('0')), v01, QDate(2026, 2, day), box,
                    100 + day);
        seed->execute(u("UPDATE MrHd SET DelFlag = 'Y' WHERE Id = :h"),
                      {{u("h"), receipt(u("MR-900"), v01, QDate(2026, 2, 20), box, 999)}});
        receipt(u("MR-950"), v02, QDate(2026, 2, 15), box, 95);
        receipt(u("MR-960"), v01, QDate(2026, 2, 16), piece, 9.5);
        cash(u("PC-001"), v01, QDate(2026, 2, 3), piece, 10.25);
        cash(u("PC-002"), v02, QDate(2026, 2, 3), piece, 8);
    }

    int order(const char* number, int vendorId, QDate date, QDate ship, const char* clear,
              const char* approved) {
        return insertId(
            u("INSERT INTO PoHd (PoType, PoNo, PoDate, ShipDate, Vendor, Clear, Approved, Total, TaxCode, "
              "TaxRate, Price_IE) VALUES ('P', :n, :d, :s, :v, :c, :a, 100, :t, 0, 'E')"),
            {{u("n"), u(number)},
             {u("t"), taxV0},
             {u("d"), date},
             {u("s"), ship.isValid() ? QVariant(ship) : QVariant(QMetaType(QMetaType::QDate))},
             {u("v"), vendorId},
             {u("c"), u(clear)},
             {u("a"), approved ? QVariant(u(approved)) : QVariant(QMetaType(QMetaType::QString))}});
    }
    void line(int header, int productId, int unit, double quantity, double price, const char* clear) {
        seed->execute(u("INSERT INTO PoDt (PoHd, PoRecNo, Product, ProductUnits, Fraction, Quantity, "
                        "BackOrder, Price, Total, Clear) VALUES (:h, 1, :p, :u, 1, :q, :q, :pr, :t, :c)"),
                      {{u("h"), header},
                       {u("p"), productId},
                       {u("u"), unit},
                       {u("q"), quantity},
                       {u("pr"), price},
                       {u("t"), quantity * price},
                       {u("c"), u(clear)}});
    }
    int receipt(const QString& number, int vendorId, QDate date, int unit, double price) {
        const int id = insertId(u("INSERT INTO MrHd (MrType, MrNo, MrDate, Vendor) VALUES ('S', :n, :d, :v)"),
                                {{u("n"), number}, {u("d"), date}, {u("v"), vendorId}});
        seed->execute(u("INSERT INTO MrDt (MrHd, MrDate, Product, ProductUnits, Fraction, Quantity, Price) "
                        "VALUES (:h, :d, :p, :u, 1, 3, :pr)"),
                      {{u("h"), id}, {u("d"), date}, {u("p"), product}, {u("u"), unit}, {u("pr"), price}});
        return id;
    }
    void cash(const QString& number, int vendorId, QDate date, int unit, double price) {
        const int id = insertId(u("INSERT INTO PcHd (PcType, PcNo, PcDate, Vendor) VALUES ('S', :n, :d, :v)"),
                                {{u("n"), number}, {u("d"), date}, {u("v"), vendorId}});
        seed->execute(u("INSERT INTO PcDt (PcHd, PcDate, Product, ProductUnits, Fraction, Quantity, Price) "
                        "VALUES (:h, :d, :p, :u, 1, 4, :pr)"),
                      {{u("h"), id}, {u("d"), date}, {u("p"), product}, {u("u"), unit}, {u("pr"), price}});
    }

    // The values of one column of an open data set, in its order.
    static QStringList column(data::DataSet& ds, const char* field) {
        QStringList values;
        for (ds.first(); !ds.eof(); ds.next())
            values << ds.field(u(field)).asString().trimmed();
        return values;
    }

    int v01 = 0;
    int v02 = 0;
    int v99 = 0;
    int piece = 0;
    int p200 = 0;
    int p200unit = 0;
};

} // namespace zelt::test
