#include "platform/persistence/ModelContext.h"

#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/PersistenceError.h"
#include "platform/persistence/PersistenceLog.h"
#include "platform/persistence/StoreChangeHub.h"
#include "platform/persistence/StoredValue.h"

#include <QSqlQuery>
#include <QStringList>

namespace kestro {

namespace {

QString quoted(const QString& name) {
    return SqliteConnection::quotedName(name);
}

const QString kPrimaryKey = quoted(kPersistentIDColumn);

}  // namespace

ModelContext::ModelContext(ModelContainer& container, QObject* parent)
    : QObject(parent), container_(container) {
}

ModelContext::~ModelContext() {
    if (autosaveEnabled_ && hasChanges()) {
        autosave();
    }
}

void ModelContext::setAutosaveEnabled(bool enabled) {
    autosaveEnabled_ = enabled;
    if (enabled && hasChanges()) {
        scheduleAutosave();
    }
}

PersistentModel* ModelContext::insert(std::unique_ptr<PersistentModel> model) {
    Q_ASSERT(model->context_ == nullptr);
    PersistentModel* inserted = own(std::move(model));
    inserted->context_ = this;
    inserted_.append(inserted);
    scheduleAutosave();
    return inserted;
}

void ModelContext::deleteModel(PersistentModel* model) {
    if (model == nullptr || model->context_ != this || model->deleted_) {
        return;
    }
    if (inserted_.removeOne(model)) {
        model->deleted_ = true;
        return;
    }
    if (!deleted_.contains(model)) {
        deleted_.append(model);
        changed_.remove(model);
        scheduleAutosave();
    }
}

bool ModelContext::hasChanges() const {
    return !inserted_.isEmpty() || !changed_.isEmpty() || !deleted_.isEmpty();
}

void ModelContext::modelChanged(PersistentModel* model) {
    if (model->identifier_ && !deleted_.contains(model)) {
        changed_.insert(model);
        scheduleAutosave();
    }
}

void ModelContext::scheduleAutosave() {
    if (!autosaveEnabled_ || autosavePending_) {
        return;
    }
    autosavePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            autosavePending_ = false;
            autosave();
        },
        Qt::QueuedConnection);
}

void ModelContext::autosave() {
    try {
        save();
    } catch (const PersistenceError& error) {
        qCWarning(lcPersistence).noquote() << QStringLiteral("[kestro] autosave of %1 failed: %2")
                                                  .arg(container_.storeFile(), error.message());
    }
}

void ModelContext::save() {
    if (!hasChanges()) {
        return;
    }
    // Nothing of the context changes until the commit went through, so a
    // failed save can be tried again with everything still pending.
    QList<qint64> insertedKeys;
    QSet<QString> entityNames;
    for (const PersistentModel* model : std::as_const(inserted_)) {
        entityNames.insert(model->entity().name);
    }
    for (const PersistentModel* model : std::as_const(changed_)) {
        if (!model->changedAttributes_.isEmpty()) {
            entityNames.insert(model->entity().name);
        }
    }
    for (const PersistentModel* model : std::as_const(deleted_)) {
        entityNames.insert(model->entity().name);
    }
    {
        SqliteConnection::Transaction transaction(container_.connection());
        for (PersistentModel* model : std::as_const(inserted_)) {
            insertedKeys.append(storeInserted(model));
        }
        for (PersistentModel* model : std::as_const(changed_)) {
            storeChanges(model);
        }
        for (PersistentModel* model : std::as_const(deleted_)) {
            storeDeletion(model);
        }
        transaction.commit();
    }

    for (qsizetype index = 0; index < inserted_.size(); ++index) {
        PersistentModel* model = inserted_.at(index);
        const PersistentIdentifier identifier{container_.storeFile(), model->entity().name,
                                              insertedKeys.at(index)};
        model->identifier_ = identifier;
        model->changedAttributes_.clear();
        QHash<qint64, PersistentModel*>& records = registered_[identifier.entityName];
        if (PersistentModel* existing = records.value(identifier.primaryKey);
            existing != nullptr && existing != model) {
            // An upsert onto a record this context already handed out: the
            // older object stays the registered one and takes the new values.
            for (int attribute = 0; attribute < model->attributes_.size(); ++attribute) {
                existing->refreshValue(attribute, model->value(attribute));
            }
        } else {
            records.insert(identifier.primaryKey, model);
        }
    }
    for (PersistentModel* model : std::as_const(changed_)) {
        model->changedAttributes_.clear();
    }
    for (PersistentModel* model : std::as_const(deleted_)) {
        model->deleted_ = true;
        registered_[model->identifier_->entityName].remove(model->identifier_->primaryKey);
    }
    inserted_.clear();
    changed_.clear();
    deleted_.clear();

    Q_EMIT StoreChangeHub::instance().didSave(container_.storeFile(), entityNames);
}

PersistentModel* ModelContext::own(std::unique_ptr<PersistentModel> model) {
    owned_.push_back(std::move(model));
    return owned_.back().get();
}

qint64 ModelContext::storeInserted(PersistentModel* model) {
    const EntityDescription& entity = model->entity();
    QStringList columns;
    QStringList placeholders;
    QStringList assignments;
    QVariantList bindings;
    for (int index = 0; index < entity.attributes.size(); ++index) {
        const AttributeDescription& attribute = entity.attributes.at(index);
        columns.append(quoted(attribute.name));
        placeholders.append(QStringLiteral("?"));
        assignments.append(QStringLiteral("%1 = excluded.%1").arg(quoted(attribute.name)));
        bindings.append(model->storedValue(index));
    }
    QString statement = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(entity.name), columns.join(QStringLiteral(", ")),
                                 placeholders.join(QStringLiteral(", ")));
    for (const AttributeDescription& attribute : entity.attributes) {
        if (attribute.isUnique) {
            statement += QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2")
                             .arg(quoted(attribute.name), assignments.join(QStringLiteral(", ")));
        }
    }
    statement += QStringLiteral(" RETURNING ") + kPrimaryKey;

    QSqlQuery query = container_.connection().execute(statement, bindings);
    if (!query.next()) {
        throw PersistenceError(
            QStringLiteral("The store did not return the key of a new %1").arg(entity.name));
    }
    return query.value(0).toLongLong();
}

void ModelContext::storeChanges(PersistentModel* model) {
    if (model->changedAttributes_.isEmpty()) {
        return;
    }
    const EntityDescription& entity = model->entity();
    QStringList assignments;
    QVariantList bindings;
    for (int index = 0; index < entity.attributes.size(); ++index) {
        if (model->changedAttributes_.contains(index)) {
            const AttributeDescription& attribute = entity.attributes.at(index);
            assignments.append(quoted(attribute.name) + QStringLiteral(" = ?"));
            bindings.append(model->storedValue(index));
        }
    }
    bindings.append(model->identifier_->primaryKey);
    container_.connection().execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
            .arg(quoted(entity.name), assignments.join(QStringLiteral(", ")), kPrimaryKey),
        bindings);
}

void ModelContext::storeDeletion(PersistentModel* model) {
    container_.connection().execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(model->entity().name), kPrimaryKey),
        {model->identifier_->primaryKey});
}

bool ModelContext::containsValue(const EntityDescription& entity, const QString& attribute,
                                 const QVariant& value) {
    const int index = entity.indexOf(attribute);
    if (index < 0) {
        throw PersistenceError(QStringLiteral("%1 has no attribute %2").arg(entity.name, attribute));
    }
    QSqlQuery query = container_.connection().execute(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(quoted(entity.name), quoted(attribute)),
        {StoredValue::toStored(value, entity.attributes.at(index).type)});
    return query.next();
}

QList<PersistentModel*> ModelContext::fetch(const EntityDescription& entity,
                                            const QList<SortDescriptor>& sort) {
    QStringList columns{kPrimaryKey};
    for (const AttributeDescription& attribute : entity.attributes) {
        columns.append(quoted(attribute.name));
    }
    QStringList order;
    for (const SortDescriptor& descriptor : sort) {
        if (entity.indexOf(descriptor.keyPath) < 0) {
            throw PersistenceError(
                QStringLiteral("%1 has no attribute %2").arg(entity.name, descriptor.keyPath));
        }
        order.append(quoted(descriptor.keyPath) + (descriptor.order == Qt::AscendingOrder
                                                       ? QStringLiteral(" ASC")
                                                       : QStringLiteral(" DESC")));
    }
    order.append(kPrimaryKey + QStringLiteral(" ASC"));

    // Read straight from SQLite: a library's every record passes here.
    SqliteConnection::Rows query = container_.connection().read(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
            .arg(columns.join(QStringLiteral(", ")), quoted(entity.name), order.join(QStringLiteral(", "))));
    QList<PersistentModel*> models;
    QSet<PersistentModel*> found;
    QHash<qint64, PersistentModel*>& records = registered_[entity.name];
    const QString& storeFile = container_.storeFile();
    while (query.next()) {
        const qint64 key = query.value(0).toLongLong();
        PersistentModel* model = records.value(key);
        if (model == nullptr) {
            model = own(entity.makeBlank());
            model->context_ = this;
            model->identifier_ = PersistentIdentifier{storeFile, entity.name, key};
            records.insert(key, model);
            // Nobody watches an object made just now: its values go in
            // without comparing or notifying, and are made when first read.
            for (int index = 0; index < entity.attributes.size(); ++index) {
                model->takeStored(index, query.value(index + 1));
            }
        } else {
            for (int index = 0; index < entity.attributes.size(); ++index) {
                if (!model->changedAttributes_.contains(index)) {
                    model->refreshStored(index, query.value(index + 1));
                }
            }
        }
        found.insert(model);
        if (!deleted_.contains(model)) {
            models.append(model);
        }
    }

    // Records of this type that another context deleted.
    if (found.size() < records.size()) {
        for (auto it = records.begin(); it != records.end();) {
            PersistentModel* model = it.value();
            if (!found.contains(model)) {
                model->deleted_ = true;
                changed_.remove(model);
                deleted_.removeOne(model);
                it = records.erase(it);
            } else {
                ++it;
            }
        }
    }
    return models;
}

}  // namespace kestro
