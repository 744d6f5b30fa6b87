/*
 * Helpers the master-data modules share: building their queries on the company connection, binding
 * typed codes and unit-role patterns, reading company settings, and binding the current user's
 * warehouse rights. configValue opens the connection and then the settings query on first use, so
 * callers need no setup order of their own.
 */
#include "masters/MasterQuery.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "shell/Dm_Config.h"
#include "shell/Helpers.h"
#include "shell/U_DM.h"

namespace zelt::masters {

data::Query* makeMasterQuery(const char* name, const char* sql, QObject* parent) {
    // Without the company module, the query is made with no database.
    auto* q = new data::Query(shell::DM ? shell::DM->DMdata : nullptr, QString::fromUtf8(name), parent);
    q->setObjectName(QString::fromUtf8(name));
    q->setSql(QString::fromUtf8(sql));
    return q;
}

bool openFound(data::Query& query) {
    query.open();
    return !query.isEmpty();
}

void bindTyped(data::Query& query, const QString& param, const QString& text) {
    query.setParam(param, shell::TrimTrailing(text));
}

void bindUnitRoles(data::Query& query, UnitFlags flags, const char* notAsked) {
    const auto pattern = [&](UnitFlag role) {
        return flags.testFlag(role) ? QStringLiteral("Y%") : QString::fromUtf8(notAsked);
    };
    query.setParam(QStringLiteral("SaleUnit"), pattern(UnitFlag::Sale));
    query.setParam(QStringLiteral("PurcUnit"), pattern(UnitFlag::Purc));
    query.setParam(QStringLiteral("SmallUnit"), pattern(UnitFlag::Small));
    query.setParam(QStringLiteral("StockUnit"), pattern(UnitFlag::Stock));
}

QVariant configValue(const QString& column) {
    shell::TDM* dm = shell::DM;
    if (!dm)
        return {};
    if (!dm->DMdata->isOpen())
        dm->DMdata->open();
    if (!dm->QConfig->isActive())
        dm->QConfig->open();
    return dm->QConfig->value(column);
}

bool configFlagSet(const QString& column) {
    // The value is trimmed, so "Y " counts. A null or missing setting reads as empty and gives
    // false.
    return configValue(column).toString().trimmed() == QStringLiteral("Y");
}

int currentUserId() {
    // Answers 0 when no configuration module exists.
    return shell::DMConfig ? shell::DMConfig->UserId : 0;
}

void bindUserWarehouses(data::Query& query) {
    // Statements without :UserWh, such as the product check with the user filter off, are left
    // alone.
    if (query.params().contains(QStringLiteral("UserWh")))
        query.setParam(QStringLiteral("UserWh"), currentUserId());
}

QString userWarehouseFilter() {
    return QStringLiteral("W.Id In (Select Warehouse From UserWarehouse Where UserName = :UserWh )");
}

} // namespace zelt::masters
