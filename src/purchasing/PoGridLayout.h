#pragma once

#include "platform/ui/DocGrid.h"
#include "purchasing/PoStatements.h"

#include <QString>
#include <QVector>

namespace zelt::purchasing {

// Which code the line grid takes (the entry type box of the order form).
enum PoEntryType {
    EntryProductCode = 0, // the company's own product code
    EntryBarCode = 1,
    EntryVendorCode = 2, // the vendor's own part code
};

// What the layout of the order lines depends on: the kind of order, the
// user's language and entry type, the form's switches, and the current
// line (its warehouse and lot cells open only where they mean something).
struct PoGridState {
    PoKind kind;
    bool thaiLanguage = true;
    int entryType = EntryProductCode;
    bool linesLocked = false; // lines come from requisitions: key columns read-only
    bool showLineProject = false;
    bool showLineWorkOrder = false;
    QString productType; // the current line's
    QString lotControl;  // the current line's
};

// The columns of the line grid, in order, with their widths, read-only
// flags, editors and captions. A read-only column has no editor, except the
// line type, whose list stays to show the type's text. The DiscountAmt
// column is in every layout; the form shows it while the lines are locked
// (and while F11 is held).
QVector<ui::GridColumn> SetDgDtColumn(const PoGridState& state);

// The field of the code column and of the name column for an entry type.
QString codeColumnField(int entryType);
QString nameColumnField(int entryType);

// The editors the form defines once on the grid; the layouts name them.
QVector<ui::GridEditor> poGridEditors();

} // namespace zelt::purchasing
