#pragma once

#include "masters/MastersFixture.h"
#include "platform/data/Query.h"
#include "purchasing/PoLines.h"

#include <QDate>

namespace zelt::test {

// The small company of the master-data tests, an order of one kind with its
// header (vendor, VAT 7 % on prices without VAT, order date 10/03/2026,
// delivery 01/04/2026) and one empty goods line, and its lines object. The
// company gains:
//   a purchase unit JOB of the service S-001 and EA of the charge M-001;
//   V-001's own code AB-48 for CASE at 380 (and its AB-12 for BOX at 100);
//   AREA-1, sold by area, 100 x 50 cm, in SHEET at 90;
//   O'B1, whose code needs binding, in EA;
//   warehouses LOC-1 (a storage location) and NOFLAG (no location flag);
//   BOX bought at 111 (05/01), 113 in cash (20/01) and 115 (01/02/2026);
//   EA of P-006 with V-001's price 55, never bought.
class PoLinesFixture : public Company {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new order of that kind for the vendor (for a foreign order, a
    // foreign vendor), with the header's VAT rate.
    void openOrder(const purchasing::PoKind& kind, int vendorId, double taxRate = 7);
    // The current line's value.
    QVariant line(const char* field) const { return dt->value(u(field)); }
    double lineNumber(const char* field) const { return data::variantToFloat(line(field)); }
    QString lineText(const char* field) const { return data::variantToString(line(field)); }
    void setLine(const char* field, const QVariant& value);
    int productId(const char* code);

    std::unique_ptr<data::Query> hd;
    std::unique_ptr<data::Query> dt;
    std::unique_ptr<purchasing::TPoLines> lines;
    int layouts = 0;
    int orderCalcs = 0;
    QString status;

    int area = 0, job = 0, obUnit = 0;
    int whLocation = 0, whNoFlag = 0;
    int frVendor = 0;
};

} // namespace zelt::test
