#pragma once

#include "forms/Fr_FormFrame.h"

class QLineEdit;

namespace zelt::forms {

// The base of the order, receipt, expense and import-cost windows: the
// toolbar (New, Delete, Save, Chg Code, Hist., Copy, Print, Exit) with its
// shortcuts, the status bar, Enter as Tab and the exit question.
//
// How a document form derives from it (the order, receipt and expense forms
// all follow this; TFrHdDtTransaction is the same for the import forms):
// - Files: the form (components, layout, captions) in Fr_<Name>.cpp, its
//   lines, its lifecycle (new, load, check, save, delete, copy, print) and
//   its window-free classes (amounts, statements, state decisions) in files
//   of their own beside it. The form wires those classes to its controls;
//   arithmetic and statement building never live in a handler.
// - Components go into ClientLayout; the form sizes itself with
//   setFormSize, names every component (objectName) as the code calls it,
//   and gives the order of its fields with setFieldOrder.
// - Handlers it overrides call the inherited one first, then do their own:
//     FormShow      base: application title, BHist/BCopy/BPrint/BChgCode
//                   hidden, AcNewExecute. Derived: open its data sets,
//                   show the buttons it uses, then its own new document.
//     AcNewExecute  base: ChgCode hidden, AcSave/AcDel/AcChgCode disabled,
//                   key preview on. Derived: empty document, then AcSave
//                   and AcDel enabled by the user's rights (AddRight for a
//                   new document, ModifyRight for a stored one, DeleteRight
//                   for deleting).
//     AcSave, AcDel, AcCopy, AcPrint, AcHist: the base binds nothing; the
//                   derived form connects their triggered signals.
//     AskExit       the exit question; a form that must do more on leaving
//                   (close the company connection) calls the inherited one
//                   and acts on its answer.
// - Key preview is on outside the line grid and off inside it (connect the
//   grid's gridEntered/gridExited to setKeyPreview), so Enter moves between
//   cells there and Escape cancels the cell instead of asking to leave.
class TFrForm : public TFrFormFrame {
    Q_OBJECT
public:
    explicit TFrForm(QWidget* parent = nullptr);
    ~TFrForm() override;

    QLineEdit* ChgCode; // hidden by every new document; no form shows it
    QAction* AcChgCode;
    QAction* AcHist;
    QAction* AcCopy;
    QAction* AcPrint;
    QToolButton* BChgCode = nullptr;
    QToolButton* BHist = nullptr;
    QToolButton* BCopy = nullptr;
    QToolButton* BPrint = nullptr;

    void FormShow() override;
    void AcNewExecute() override;

protected:
    bool AskExit() override;
};

} // namespace zelt::forms
