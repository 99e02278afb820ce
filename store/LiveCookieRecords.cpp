#include "store/LiveCookieRecords.h"

#include "platform/persistence/LiveQuery.h"
#include "platform/persistence/ModelContext.h"
#include "store/CookieFileRecord.h"

namespace kestro {

LiveCookieRecords::LiveCookieRecords(ModelContext& context, QObject* parent)
    : QObject(parent),
      context_(&context),
      query_(std::make_unique<LiveQuery>(
          context, CookieFileRecord::entityDescription(),
          QList<SortDescriptor>{
              {CookieFileRecord::entityDescription().attributes.at(CookieFileRecord::hostAttribute).name,
               Qt::AscendingOrder}})) {
    connect(query_.get(), &QAbstractItemModel::rowsInserted, this, &LiveCookieRecords::changed);
    connect(query_.get(), &QAbstractItemModel::rowsRemoved, this, &LiveCookieRecords::changed);
    connect(query_.get(), &QAbstractItemModel::rowsMoved, this, &LiveCookieRecords::changed);
    connect(query_.get(), &QAbstractItemModel::modelReset, this, &LiveCookieRecords::changed);
    connect(query_.get(), &QAbstractItemModel::layoutChanged, this, &LiveCookieRecords::changed);
    connect(query_.get(), &QAbstractItemModel::dataChanged, this, &LiveCookieRecords::changed);
}

LiveCookieRecords::~LiveCookieRecords() = default;

QList<CookieFileRecord*> LiveCookieRecords::records() const {
    QList<CookieFileRecord*> all;
    all.reserve(query_->rowCount());
    for (PersistentModel* model : query_->models()) {
        all.append(static_cast<CookieFileRecord*>(model));
    }
    return all;
}

bool LiveCookieRecords::holds(const CookieFileRecord& record) const {
    return context_ != nullptr && record.modelContext() == context_;
}

void LiveCookieRecords::deleteRecord(CookieFileRecord& record) const {
    if (holds(record)) {
        context_->deleteModel(&record);
    }
}

}  // namespace kestro
