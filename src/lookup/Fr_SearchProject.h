#pragma once

#include "lookup/Fr_Search.h"

class QGroupBox;
class QRadioButton;

namespace zelt::lookup {

// Which projects the status buttons of the project search list.
enum class ProjectStatus { All, Closed, Open, Blocked };

// The fixed condition of a status, written after the other conditions;
// empty for all projects. An open project is one whose Closed flag is not
// "Y" (a project without the flag is open).
QString projectStatusCondition(ProjectStatus status);

// The projects with their customer's name, newest first: by code (prefix,
// the search text Code), description and customer name (contained), and
// the status chosen by the buttons. Searches as soon as it is shown;
// ReturnValue is the project's CODE.
class TFrSearchProject : public TFrSearch {
    Q_OBJECT
public:
    explicit TFrSearchProject(QWidget* parent = nullptr);

    // ---- components
    QFrame* PanelFilter;
    QLabel* LbDescription;
    QLineEdit* EdDescription;
    QLabel* LbCustomer;
    QLineEdit* EdCustomer;
    QGroupBox* GbStatus;
    QRadioButton* RbAll;
    QRadioButton* RbClosed;
    QRadioButton* RbOpen;
    QRadioButton* RbBlocked;

    // ---- inputs
    // The button selected when shown: blank all, "Y" closed, "N" open.
    QString StatusPreset;
    // Selects the blocked projects when shown, whatever StatusPreset says.
    bool PresetBlocked = false;

    // The status the buttons choose now.
    ProjectStatus Status() const;

    void FormShow() override;
    void BtSearchClick() override;
};

} // namespace zelt::lookup
