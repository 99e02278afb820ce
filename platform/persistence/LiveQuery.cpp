#include "platform/persistence/LiveQuery.h"

#include <algorithm>

#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/PersistenceError.h"
#include "platform/persistence/PersistenceLog.h"
#include "platform/persistence/StoreChangeHub.h"

namespace kestro {

LiveQuery::LiveQuery(ModelContext& context, const EntityDescription& entity, QList<SortDescriptor> sort,
                     QObject* parent)
    : QAbstractListModel(parent), context_(&context), entity_(entity), sort_(std::move(sort)) {
    connect(&StoreChangeHub::instance(), &StoreChangeHub::didSave, this, &LiveQuery::storeDidSave);
    // One connection for every row: a connection to each object would cost
    // as much as reading it.
    connect(&context, &ModelContext::modelAttributeChanged, this, &LiveQuery::modelAttributeChanged);
    // The rows belong to the context: they go with it.
    connect(&context, &QObject::destroyed, this, [this] {
        beginResetModel();
        rows_.clear();
        endResetModel();
    });
    refresh();
}

int LiveQuery::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant LiveQuery::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) {
        return {};
    }
    PersistentModel* model = rows_.at(index.row());
    if (role == modelRole) {
        return QVariant::fromValue(model);
    }
    const int attribute = role - firstAttributeRole;
    if (attribute >= 0 && attribute < entity_.attributes.size()) {
        return model->value(attribute);
    }
    return {};
}

QHash<int, QByteArray> LiveQuery::roleNames() const {
    QHash<int, QByteArray> names{{modelRole, QByteArrayLiteral("model")}};
    for (int attribute = 0; attribute < entity_.attributes.size(); ++attribute) {
        names.insert(firstAttributeRole + attribute, entity_.attributes.at(attribute).name.toUtf8());
    }
    return names;
}

void LiveQuery::storeDidSave(const QString& storeFile, const QSet<QString>& entityNames) {
    // A save of other types (the download journal beside the library, say)
    // leaves these rows as they are.
    if (context_ && entityNames.contains(entity_.name) && storeFile == context_->container().storeFile()) {
        refresh();
    }
}

void LiveQuery::refresh() {
    if (!context_) {
        return;
    }
    QList<PersistentModel*> fresh;
    try {
        fresh = context_->fetch(entity_, sort_);
    } catch (const PersistenceError& error) {
        qCWarning(lcPersistence).noquote()
            << QStringLiteral("[kestro] reading %1 failed: %2").arg(entity_.name, error.message());
        return;
    }

    if (rows_.isEmpty()) {
        // The first read (or one after every row went): all rows at once.
        if (!fresh.isEmpty()) {
            beginInsertRows({}, 0, int(fresh.size()) - 1);
            rows_ = fresh;
            endInsertRows();
        }
        return;
    }

    // Rows gone from the store, from the bottom up.
    const QSet<PersistentModel*> freshSet(fresh.cbegin(), fresh.cend());
    for (int row = int(rows_.size()) - 1; row >= 0; --row) {
        if (!freshSet.contains(rows_.at(row))) {
            beginRemoveRows({}, row, row);
            rows_.removeAt(row);
            endRemoveRows();
        }
    }

    // The rows left keep their order unless a record's sort key changed; a
    // new order is a reset.
    const QSet<PersistentModel*> kept(rows_.cbegin(), rows_.cend());
    QList<PersistentModel*> keptInFreshOrder;
    for (PersistentModel* model : std::as_const(fresh)) {
        if (kept.contains(model)) {
            keptInFreshOrder.append(model);
        }
    }
    // Sizes first: QList's own comparison hands memcmp null pointers for
    // empty lists, which the sanitizers reject.
    const bool sameOrder =
        keptInFreshOrder.size() == rows_.size() &&
        (rows_.isEmpty() || std::equal(rows_.cbegin(), rows_.cend(), keptInFreshOrder.cbegin()));
    if (!sameOrder) {
        beginResetModel();
        rows_ = fresh;
        endResetModel();
        return;
    }

    // New records where the order puts them, a run of neighbours at a time.
    for (int row = 0; row < fresh.size(); ++row) {
        if (row < rows_.size() && rows_.at(row) == fresh.at(row)) {
            continue;
        }
        int end = row + 1;
        while (end < fresh.size() && !kept.contains(fresh.at(end))) {
            ++end;
        }
        beginInsertRows({}, row, end - 1);
        for (int added = row; added < end; ++added) {
            rows_.insert(added, fresh.at(added));
        }
        endInsertRows();
        row = end - 1;
    }
}

void LiveQuery::modelAttributeChanged(PersistentModel* model, int attribute) {
    if (model->entity().name != entity_.name) {
        return;
    }
    const qsizetype row = rows_.indexOf(model);
    if (row >= 0) {
        const QModelIndex changed = index(int(row));
        Q_EMIT dataChanged(changed, changed, {firstAttributeRole + attribute});
    }
}

}  // namespace kestro
