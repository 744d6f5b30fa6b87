#pragma once

#include "lookup/Fr_Search.h"

namespace zelt::lookup {

// Which conditions a work-order search has; the values are bound as
// :GetCode (number), :GetGood (finished good), :Approved and :Clear.
struct WorkOrderConditions {
    bool number = false;
    bool finishedGood = false;
    bool approved = false;
    bool clear = false;
};

// The work orders with their bill of materials, model, finished good,
// unit, customer and warehouse; the conditions given are joined with "And"
// after one "Where". Ends with the line "Order By W.WorkOrderNo".
QStringList workOrderSearchSql(const WorkOrderConditions& conditions);

// The work orders by number (contained, the search text Code) and by the
// finished good's code or Thai name (contained), optionally only those
// with the given approval and settlement flags. ReturnValue is the
// WorkOrderNo. A cancelled work order may be purged (Shift+Ctrl+right click).
class TFrSearchWorkorder : public TFrSearch {
    Q_OBJECT
public:
    explicit TFrSearchWorkorder(QWidget* parent = nullptr);

    // ---- components
    QLabel* LbFinishedGood;
    QLineEdit* EdFinishedGood;

    // ---- inputs
    // The Approved flag of the orders listed; "A" (the default) or blank:
    // any. A flag not set counts as "N".
    QString ApprovedFilter = QStringLiteral("A");
    // The Clear flag of the orders listed; blank (the default): any. A flag
    // not set counts as "N".
    QString ClearFilter;

    void FormShow() override;
    void BtSearchClick() override;
};

} // namespace zelt::lookup
