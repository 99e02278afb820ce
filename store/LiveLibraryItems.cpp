#include "store/LiveLibraryItems.h"

#include "platform/persistence/LiveQuery.h"
#include "platform/persistence/ModelContext.h"
#include "store/LibraryDeleter.h"
#include "store/LibraryItem.h"

namespace kestro {

LiveLibraryItems::LiveLibraryItems(ModelContext& context, QObject* parent)
    : QObject(parent),
      context_(&context),
      query_(std::make_unique<LiveQuery>(
          context, LibraryItem::entityDescription(),
          QList<SortDescriptor>{
              {LibraryItem::entityDescription().attributes.at(LibraryItem::completedAtAttribute).name,
               Qt::DescendingOrder}})) {
    connect(query_.get(), &QAbstractItemModel::rowsInserted, this, &LiveLibraryItems::rowsChanged);
    connect(query_.get(), &QAbstractItemModel::rowsRemoved, this, &LiveLibraryItems::rowsChanged);
    connect(query_.get(), &QAbstractItemModel::rowsMoved, this, &LiveLibraryItems::rowsChanged);
    connect(query_.get(), &QAbstractItemModel::layoutChanged, this, &LiveLibraryItems::rowsChanged);
    connect(query_.get(), &QAbstractItemModel::modelReset, this, &LiveLibraryItems::recordsChanged);
    connect(query_.get(), &QAbstractItemModel::dataChanged, this, &LiveLibraryItems::recordsChanged);
}

LiveLibraryItems::~LiveLibraryItems() = default;

int LiveLibraryItems::rowCount() const {
    return query_->rowCount();
}

LibraryItem* LiveLibraryItems::at(int row) const {
    return query_->at<LibraryItem>(row);
}

QList<LibraryItem*> LiveLibraryItems::items() const {
    QList<LibraryItem*> all;
    all.reserve(query_->rowCount());
    for (PersistentModel* model : query_->models()) {
        all.append(static_cast<LibraryItem*>(model));
    }
    return all;
}

void LiveLibraryItems::deleteItem(LibraryItem& item, const DownloadStorage& storage) const {
    if (context_ == nullptr) {
        return;
    }
    LibraryDeleter(*context_, storage).deleteItem(item);
}

}  // namespace kestro
