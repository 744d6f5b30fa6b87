/*
 * A general search over one table, matching the description and returning the code, run through a
 * single kept dialog. showSimpleSearch checks the names, fills the dialog's inputs, runs it
 * modally and hands back ReturnValue. FormShow turns those inputs into the statement, columns and
 * ReturnField on every show. installSimpleSearch registers showSimpleSearch as the data module's
 * simple-search hook.
 */
#include "lookup/Fr_SimpleSearch.h"

#include "lookup/KeptDialog.h"
#include "lookup/SearchSql.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ResultGrid.h"
#include "shell/U_DM.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <stdexcept>

namespace zelt::lookup {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Returns the trimmed value, or the fallback when the value is blank. For example, " Name " gives
// "Name", and "  " gives the fallback.
QString orDefault(const QString& value, const QString& fallback) {
    return value.trimmed().isEmpty() ? fallback : value.trimmed();
}

} // namespace

TFrSimpleSearch::TFrSimpleSearch(QWidget* parent)
    : TFrSearch(parent) {
    setObjectName(QStringLiteral("FrSimpleSearch"));
    Label3->setText(s("รายละเอียด"));
    DgSearch->setColumnWidths({380, 120});
}

// The field and table names are written into the text as given, so showSimpleSearch checks them
// with isPlainName first. The condition is added as given, inside parentheses. With the code Code,
// the table Bank, the description Description and no condition, the lines are: "Select Id,
// Description, Code From Bank", "Where (Description Like :GetCode…)", "Order By Description".
QStringList simpleSearchSql(const QString& codeField, const QString& tableName, const QString& condition,
                            const QString& descriptionField) {
    QStringList sql;
    sql << QStringLiteral("Select Id, %1, %2 From %3").arg(descriptionField, codeField, tableName)
        << QStringLiteral("Where (%1 Like :GetCode%2) ").arg(descriptionField, kLikeEscape);
    if (!condition.trimmed().isEmpty())
        sql << QStringLiteral("And (%1)").arg(condition);
    sql << QStringLiteral("Order By %1").arg(descriptionField);
    return sql;
}

void TFrSimpleSearch::FormShow() {
    const bool english = EnglishCaptions();
    // The English label also gets an 8-point font; in Thai the label keeps its font.
    if (english) {
        Label3->setText(QStringLiteral("Description"));
        QFont f = Label3->font();
        f.setPointSize(8);
        Label3->setFont(f);
    }
    setWindowTitle(orDefault(DialogCaption, QStringLiteral("Search")));
    // The defaults are written back into the fields, so the statement, the columns and ReturnField
    // all use the same names.
    CodeField = orDefault(CodeField, QStringLiteral("Code"));
    DescriptionField = orDefault(DescriptionField, QStringLiteral("Description"));

    QSearch->close();
    // The statement is rebuilt on each show from the current inputs, because the one dialog serves
    // many tables.
    QSearch->sql() = simpleSearchSql(CodeField, TableName, ExtraCondition, DescriptionField);
    DSearch->setColumns({
        {DescriptionField, english ? QStringLiteral("Description") : s("รายละเอียด"), true},
        {CodeField, english ? QStringLiteral("Code") : s("รหัส"), true},
    });
    // ReturnValue is read from the code column, while the search matches the description.
    ReturnField = CodeField;
    TFrSearch::FormShow();
}

void TFrSimpleSearch::BtSearchClick() {
    // The text is matched as contained anywhere in the description, which is the column the Where
    // line tests.
    QSearch->setParam(QStringLiteral("GetCode"), likeContains(Code->text()));
    TFrSearch::BtSearchClick();
}

// ------------------------------------------------------ the kept dialog

TFrSimpleSearch* keptSimpleSearch() {
    // Returns null before the first get, and after the data module has changed.
    return KeptDialog<TFrSimpleSearch>::existing();
}

bool showSimpleSearch(const QString& caption, const QString& codeField, const QString& tableName,
                      const QString& condition, const QString& descriptionField, QString& chosen) {
    const QString code = orDefault(codeField, QStringLiteral("Code"));
    const QString description = orDefault(descriptionField, QStringLiteral("Description"));
    // The names are checked before the dialog is made or touched; a name that fails throws
    // invalid_argument and no dialog is shown.
    for (const QString& name : {code, description, tableName.trimmed()})
        if (!isPlainName(name))
            throw std::invalid_argument("ShowSimpleSearch: " + name.toStdString() + " is not a plain name");

    // The same dialog is reused, and every input is overwritten on each call, so nothing from an
    // earlier table stays.
    TFrSimpleSearch& dialog = KeptDialog<TFrSimpleSearch>::get();
    dialog.DialogCaption = caption;
    dialog.CodeField = code;
    dialog.TableName = tableName.trimmed();
    dialog.ExtraCondition = condition;
    dialog.DescriptionField = description;
    const bool ok = ui::execDialog(dialog) == QDialog::Accepted;
    // On cancel, chosen is cleared and false is returned.
    chosen = ok ? dialog.ReturnValue : QString();
    return ok;
}

void installSimpleSearch() {
    shell::TDM::setSimpleSearchHook(&showSimpleSearch);
}

} // namespace zelt::lookup
