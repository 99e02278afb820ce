#include "platform/persistence/ModelContainer.h"

#include "platform/persistence/ModelContext.h"
#include "platform/persistence/PersistenceError.h"

#include <QStringList>

namespace kestro {

namespace {

QString columnType(AttributeType type) {
    switch (type) {
        case AttributeType::uuid:
        case AttributeType::url:
        case AttributeType::text:
            return QStringLiteral("TEXT");
        case AttributeType::real:
            return QStringLiteral("REAL");
        case AttributeType::integer:
        case AttributeType::date:
            return QStringLiteral("INTEGER");
    }
    return QStringLiteral("BLOB");
}

QString quoted(const QString& name) {
    return SqliteConnection::quotedName(name);
}

}  // namespace

ModelContainer::ModelContainer(ModelSchema schema, const QString& storeFile, QObject* parent)
    : QObject(parent), schema_(std::move(schema)), connection_(storeFile) {
    createSchema();
    // Containers commit on the thread of the window or the recorder.
    connection_.checkpointInBackground();
}

ModelContainer::~ModelContainer() = default;

ModelContext& ModelContainer::mainContext() {
    if (!mainContext_) {
        mainContext_ = std::make_unique<ModelContext>(*this);
        mainContext_->setAutosaveEnabled(true);
    }
    return *mainContext_;
}

void ModelContainer::createSchema() {
    SqliteConnection::Transaction transaction(connection_);
    const int stored = connection_.userVersion();
    if (stored == schema_.version) {
        return;
    }
    if (stored > schema_.version || stored < 0) {
        throw PersistenceError(QStringLiteral("%1 holds schema version %2; this build reads version %3")
                                   .arg(connection_.file())
                                   .arg(stored)
                                   .arg(schema_.version));
    }
    // A new file gets every table and index; an earlier one those that came
    // after its version. All in one transaction: a file is upgraded whole or
    // not at all.
    for (const EntityDescription* entity : std::as_const(schema_.entities)) {
        if (stored != 0 && entity->sinceVersion <= stored) {
            continue;
        }
        // AUTOINCREMENT: a deleted record's key never goes to another record.
        QStringList columns{quoted(kPersistentIDColumn) +
                            QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")};
        for (const AttributeDescription& attribute : entity->attributes) {
            QString column = quoted(attribute.name) + QLatin1Char(' ') + columnType(attribute.type);
            if (!attribute.isOptional) {
                column += QStringLiteral(" NOT NULL");
            }
            if (attribute.isUnique) {
                column += QStringLiteral(" UNIQUE");
            }
            columns.append(column);
        }
        connection_.execute(QStringLiteral("CREATE TABLE %1 (%2)")
                                .arg(quoted(entity->name), columns.join(QStringLiteral(", "))));
    }
    for (const IndexDescription& index : std::as_const(schema_.indexes)) {
        if (stored != 0 && index.sinceVersion <= stored) {
            continue;
        }
        connection_.execute(
            QStringLiteral("CREATE INDEX %1 ON %2 (%3 %4)")
                .arg(quoted(index.name), quoted(index.entityName), quoted(index.attribute),
                     index.order == Qt::AscendingOrder ? QStringLiteral("ASC") : QStringLiteral("DESC")));
    }
    connection_.setUserVersion(schema_.version);
    transaction.commit();
}

}  // namespace kestro
