#pragma once

#include "platform/data/DataSet.h"

#include <QStringList>

#include <map>
#include <memory>

namespace zelt::data {

class Database;
class Statement;

// The insert, modify and delete statements that write a data set's cached
// rows. ":Field" takes the row's current value of that field, ":OLD_Field"
// the value as it was read.
class UpdateSql : public QObject {
    Q_OBJECT
public:
    explicit UpdateSql(Database* db = nullptr, const QString& name = {}, QObject* parent = nullptr);
    ~UpdateSql() override;

    void setDatabase(Database* db) { db_ = db; }
    Database* database() const { return db_; }

    QStringList& insertSql() { return insert_; }
    QStringList& modifySql() { return modify_; }
    QStringList& deleteSql() { return delete_; }
    void setInsertSql(const QString& sql);
    void setModifySql(const QString& sql);
    void setDeleteSql(const QString& sql);

    // The key the database gives a new row ("Id" unless set; empty for
    // none). When the data set has that field and the table of the insert
    // statement has that column, the insert hands the stored key back.
    void setKeyField(const QString& name) { keyField_ = name; }
    const QString& keyField() const { return keyField_; }

    // Writes one row; statements are prepared once between beginApply and
    // endApply. A modify or delete that finds no row raises: another user
    // changed or deleted the row since it was read, and writing over it
    // would lose that user's work. Returns the key an insert stored (null
    // when there is none to hand back).
    QVariant apply(UpdateStatus status, const QVector<FieldDef>& fields, const QVector<QVariant>& values,
                   const QVector<QVariant>& old);
    void beginApply();
    void endApply();

private:
    // A statement with, for each of its parameters, the field whose value
    // it takes (or whose value as read, for ":OLD_Field").
    struct Prepared {
        std::unique_ptr<Statement> statement;
        QVector<int> field;
        QVector<bool> old;
        bool keyIsRowId = false; // an insert's key is read from the connection
    };
    // The prepared statement of a kind of change: the one kept for this
    // apply, or a new one held by `local`.
    Prepared& statementFor(UpdateStatus status, const QVector<FieldDef>& fields, Prepared& local);
    // The insert statement with the clause that hands back the key, when
    // the data set and the table both have the key and the key is not the
    // engine's row id (keyIsRowId says it is).
    QString insertText(const QString& sql, const QVector<FieldDef>& fields, bool& keyIsRowId);

    Database* db_;
    QStringList insert_, modify_, delete_;
    QString keyField_ = QStringLiteral("Id");
    QString keyTable_, keyChecked_; // what tableHasKey_ answers for
    bool tableHasKey_ = false;
    bool keyIsRowId_ = false;
    bool applying_ = false;
    std::map<int, Prepared> prepared_;
};

} // namespace zelt::data
