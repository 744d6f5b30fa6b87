/*
 * Query runs a statement that it keeps as lines, binding named parameters that it finds again in
 * the joined text whenever that text has changed. open() turns the statement's columns into field
 * definitions, giving repeated names a suffix and applying declared kinds. It then either reads
 * every row into Row vectors, or reads one packet into PackedRows and hands a StatementRows source
 * the still-open statement for the rest. StatementRows registers itself with the Database as a
 * pending read, so the data set fetches all remaining rows before another statement takes the
 * connection.
 */
#include "platform/data/Query.h"

#include "platform/data/Database.h"
#include "platform/data/SqlText.h"
#include "platform/data/Statement.h"

#include <QPointer>

namespace zelt::data {

namespace {

// The rest of a result, read from the statement still open on the
// connection, packet by packet.
class StatementRows final : public DataSet::RowSource, public PendingRead {
public:
    StatementRows(DataSet& ds, Database& db, std::unique_ptr<Statement> st)
        : ds_(ds)
        , db_(&db)
        , st_(std::move(st))
        , buffer_(st_->columnCount()) {
        // Registering lets the database call finishRead() before the connection is reused; the
        // destructor unregisters, and skips this when the QPointer has gone null with the
        // Database.
        db.addPendingRead(this);
    }
    ~StatementRows() override {
        if (db_)
            db_->removePendingRead(this);
    }

    // Returns false as soon as the statement runs out, so asking for 100 rows with 40 left appends
    // 40 and returns false; true means more rows may remain.
    bool read(PackedRows& into, int rows) override {
        for (int n = 0; n < rows; ++n) {
            if (!st_->next())
                return false;
            // The same buffer is refilled for every row, sized once to the column count.
            for (int c = 0; c < buffer_.size(); ++c)
                buffer_[c] = st_->value(c);
            into.append(buffer_.constData());
        }
        return true;
    }

    // Another statement is about to use the connection.
    void finishRead() override { ds_.fetchAll(); }

private:
    DataSet& ds_;
    QPointer<Database> db_;
    std::unique_ptr<Statement> st_;
    QVector<QVariant> buffer_;
};

} // namespace

Query::Query(Database* db, const QString& name, QObject* parent)
    : DataSet(name, parent)
    , db_(db) {}

void Query::setSql(const QString& text) {
    sql_ = text.split(QLatin1Char('\n'));
}

// Parameter names are re-derived only when the joined text differs from the text they were last
// found in, so edits made through sql() are picked up lazily.
void Query::syncParams() {
    const QString text = sqlText();
    if (text == paramsFor_)
        return;
    params_.resetNames(distinctParamNames(text));
    paramsFor_ = text;
}

ParamList& Query::params() {
    syncParams();
    return params_;
}

std::unique_ptr<Statement> Query::run() {
    if (!db_)
        throw DatabaseError(QStringLiteral("%1: no database").arg(objectName()));
    syncParams();
    if (!db_->isOpen())
        db_->open();
    auto st = std::make_unique<Statement>(*db_, sqlText());
    st->bind(params_);
    st->exec();
    return st;
}

// A field declared twice, in any letter case, keeps one entry with the later kind.
void Query::setFieldKind(const QString& field, ValueKind kind) {
    for (auto& [name, k] : fieldKinds_)
        if (name.compare(field, Qt::CaseInsensitive) == 0) {
            k = kind;
            return;
        }
    fieldKinds_.push_back({field, kind});
}

void Query::open() {
    close();
    std::unique_ptr<Statement> statement = run();
    Statement& st = *statement;

    QVector<FieldDef> fields;
    fields.reserve(st.columnCount());
    for (int i = 0; i < st.columnCount(); ++i) {
        // A name that a join delivers twice gets a suffix, as the original did.
        QString name = st.columnNames()[i];
        // For three columns named Code this gives Code, Code_1, Code_2: the third tries Code, then
        // Code_1, and both are taken.
        for (int n = 1;
             std::any_of(fields.begin(), fields.end(),
                         [&](const FieldDef& f) { return f.name.compare(name, Qt::CaseInsensitive) == 0; });
             ++n)
            name = st.columnNames()[i] + QLatin1Char('_') + QString::number(n);
        ValueKind kind = st.columnKind(i);
        for (const auto& [declared, k] : fieldKinds_)
            if (declared.compare(name, Qt::CaseInsensitive) == 0)
                kind = k;
        st.setColumnKind(i, kind);
        fields.push_back({name, kind, 0});
    }
    const int columns = st.columnCount();
    if (fetchOnDemand_ && !cachedUpdates() && columns > 0) {
        auto packed = std::make_unique<PackedRows>(columns);
        auto rest = std::make_unique<StatementRows>(*this, *db_, std::move(statement));
        std::unique_ptr<RowSource> more;
        // When the first packet already ends the result, no source is kept, and destroying rest
        // unregisters it.
        if (rest->read(*packed, kFetchPacket))
            more = std::move(rest);
        setContent(std::move(fields), std::move(packed), std::move(more));
        activate();
        return;
    }
    QVector<Row> rows;
    while (st.next()) {
        // Each value made in its place in the row: no empty value first,
        // then a second one moved over it.
        Row& r = rows.emplace_back();
        r.values.reserve(columns);
        for (int c = 0; c < columns; ++c)
            r.values.emplace_back(st.value(c));
    }
    setContent(std::move(fields), std::move(rows));
    activate();
}

void Query::refresh() {
    const int at = recNo();
    open();
    // Row numbers of zero or below are not restored.
    if (at > 0)
        setRecNo(at);
}

int Query::execSql() {
    // The statement is destroyed as soon as its count is read.
    return run()->rowsAffected();
}

} // namespace zelt::data
