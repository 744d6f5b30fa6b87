/*
 * Builds the document toolbar of TFrForm on top of TFrFormFrame. It adds the frame's New, Delete
 * and Save actions, then Chg Code, Hist., Copy and Print, then Exit, so their buttons are added in
 * that order. FormShow hides the four extra buttons and starts a new document, and every new
 * document hides the code-change edit and disables its action.
 */
#include "forms/Fr_Form.h"

#include "platform/ui/Modal.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

namespace zelt::forms {

using ui::ActionImage;

TFrForm::TFrForm(QWidget* parent)
    : TFrFormFrame(parent)
    , ChgCode(new QLineEdit(QStringLiteral("CHGCODE"), this)) {
    setObjectName(QStringLiteral("FrForm"));
    addDocumentActions();
    AcChgCode = addToolAction({QStringLiteral("AcChgCode"),
                               QStringLiteral("Chg Code"),
                               {},
                               QKeySequence(Qt::Key_F12),
                               ActionImage::ChgCode},
                              &BChgCode);
    AcHist = addToolAction({QStringLiteral("AcHist"), QStringLiteral("Hist."), QStringLiteral("Show History"),
                            QKeySequence(Qt::CTRL | Qt::Key_H), ActionImage::History},
                           &BHist);
    AcCopy = addToolAction({QStringLiteral("AcCopy"), QStringLiteral("Copy"), QStringLiteral("Copy Record"),
                            QKeySequence(Qt::Key_F6), ActionImage::Copy},
                           &BCopy);
    AcPrint =
        addToolAction({QStringLiteral("AcPrint"), QStringLiteral("Print"), QStringLiteral("Print Record"),
                       QKeySequence(Qt::CTRL | Qt::Key_P), ActionImage::Print},
                      &BPrint);
    addExitAction();

    ChgCode->setObjectName(QStringLiteral("ChgCode"));
    // Typed text is forced to upper case. textEdited fires only for user edits, so this setText
    // does not trigger it again.
    connect(ChgCode, &QLineEdit::textEdited, ChgCode,
            [edit = ChgCode](const QString& text) { edit->setText(text.toUpper()); });
    ChgCode->hide();
}

TFrForm::~TFrForm() = default;

void TFrForm::FormShow() {
    // The base sets the application title first.
    TFrFormFrame::FormShow();
    BHist->hide();
    BCopy->hide();
    BPrint->hide();
    BChgCode->hide();
    // AcNewExecute is virtual, so here a derived form's own new document runs.
    AcNewExecute();
}

void TFrForm::AcNewExecute() {
    TFrFormFrame::AcNewExecute();
    ChgCode->hide();
    AcChgCode->setEnabled(false);
}

bool TFrForm::AskExit() {
    // The answer decides in closeEvent whether the close is accepted.
    return ui::askYesNo(exitQuestionText(), QColor(Qt::green), QColor(Qt::white), this);
}

} // namespace zelt::forms
