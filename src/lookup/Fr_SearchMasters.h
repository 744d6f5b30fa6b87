#pragma once

#include "lookup/Fr_Search.h"

class QLabel;

namespace zelt::lookup {

// The searches of the small masters. Each one is a TFrSearch with its own
// statement on DMDATA; the caller sets the inputs, opens it modally
// (ui::execDialog) and, on OK, reads ReturnValue (the column ReturnField of
// the chosen row) or, where it says so, the chosen row itself in QSearch.

// A group of the code table Misc, searched by description. The caller sets
// the caption and the column handed back (ReturnField "Code", the default,
// or "Description"). Searches as soon as it is shown.
class TFrSearchMisc : public TFrSearch {
    Q_OBJECT
public:
    explicit TFrSearchMisc(QWidget* parent = nullptr);

    QString GroupCode;

    void FormShow() override;
    void BtSearchClick() override;
};

// Foreign vendors by name, with their country and currency; hands back the
// vendor's Code.
class TFrSearchFrVendor : public TFrSearch {
    Q_OBJECT
public:
    explicit TFrSearchFrVendor(QWidget* parent = nullptr);

    void FormShow() override;
    void BtSearchClick() override;
};

// Petty-cash and advance accounts by description; hands back the Code.
// Searches as soon as it is shown.
class TFrSearchPrettyCash : public TFrSearch {
    Q_OBJECT
public:
    explicit TFrSearchPrettyCash(QWidget* parent = nullptr);

    void FormShow() override;
    void BtSearchClick() override;
};

// Employees still employed (Status "Y") by name; hands back the Code.
// Searches as soon as it is shown.
class TFrSearchEmployee : public TFrSearch {
    Q_OBJECT
public:
    explicit TFrSearchEmployee(QWidget* parent = nullptr);

    void FormShow() override;
    void BtSearchClick() override;
};

// The work items of one project, by code or description. ReturnValue is
// the item's Code; the caller may read the chosen row (Id, Code,
// Description) in QSearch. Searches as soon as it is shown.
class TFrSearchProjectItemHd : public TFrSearch {
    Q_OBJECT
public:
    explicit TFrSearchProjectItemHd(QWidget* parent = nullptr);

    int ProjectId = 0;

    void FormShow() override;
    void BtSearchClick() override;
};

// The processes (Misc group PROCESS) that the lines of one work order use,
// by code or description. ReturnValue is the process Code; the caller may
// read the chosen row (Id, Code, Description) in QSearch. Searches as soon
// as it is shown.
class TFrSearchProcess : public TFrSearch {
    Q_OBJECT
public:
    explicit TFrSearchProcess(QWidget* parent = nullptr);

    QString WorkOrderNo;

    void FormShow() override;
    void BtSearchClick() override;
};

// Ready-made line descriptions (ProductMemo) by code prefix. The grid shows
// the first 255 characters of each text; the whole text is handed back
// (ReturnField "MemoLine", the default).
class TFrSearchProdMemo : public TFrSearch {
    Q_OBJECT
public:
    explicit TFrSearchProdMemo(QWidget* parent = nullptr);

    void FormShow() override;
    void BtSearchClick() override;
};

// Captions a label of a search dialog: the Thai text, or for users whose
// language is not Thai the English one in the small font of the buttons.
void setSearchLabel(QLabel& label, const QString& thai, const QString& english, bool englishCaptions);

} // namespace zelt::lookup
