#include "platform/persistence/PersistentModel.h"

#include "platform/persistence/ModelContext.h"

namespace kestro {

PersistentModel::PersistentModel(const EntityDescription& entity) : entity_(entity) {
    values_.resize(entity.attributes.size());
}

PersistentModel::~PersistentModel() = default;

void PersistentModel::setValue(int attribute, const QVariant& value) {
    if (values_.at(attribute) == value) {
        return;
    }
    values_[attribute] = value;
    changedAttributes_.insert(attribute);
    if (context_ != nullptr) {
        context_->modelChanged(this);
    }
    Q_EMIT attributeChanged(attribute);
}

void PersistentModel::refreshValue(int attribute, const QVariant& value) {
    if (values_.at(attribute) == value) {
        return;
    }
    values_[attribute] = value;
    Q_EMIT attributeChanged(attribute);
}

bool operator==(const PersistentModel& a, const PersistentModel& b) {
    if (a.identifier_ && b.identifier_) {
        return *a.identifier_ == *b.identifier_;
    }
    return &a == &b;
}

size_t qHash(const PersistentModel& model, size_t seed) {
    if (const auto& identifier = model.persistentModelID()) {
        return qHash(*identifier, seed);
    }
    return qHash(&model, seed);
}

}  // namespace kestro
