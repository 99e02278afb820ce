#include "platform/persistence/PersistentModel.h"

#include "platform/persistence/ModelContext.h"
#include "platform/persistence/StoredValue.h"

namespace kestro {

PersistentModel::PersistentModel(const EntityDescription& entity) : entity_(entity) {
    attributes_.resize(entity.attributes.size());
}

PersistentModel::~PersistentModel() = default;

const QVariant& PersistentModel::current(int attribute) const {
    Attribute& slot = attributes_[attribute];
    if (!slot.converted) {
        slot.value = StoredValue::fromStored(slot.stored, entity_.attributes.at(attribute).type);
        slot.converted = true;
    }
    return slot.value;
}

QVariant PersistentModel::storedValue(int attribute) const {
    const Attribute& slot = attributes_.at(attribute);
    return slot.storedKnown
               ? slot.stored
               : StoredValue::toStored(current(attribute), entity_.attributes.at(attribute).type);
}

void PersistentModel::setValue(int attribute, const QVariant& value) {
    if (current(attribute) == value) {
        return;
    }
    attributes_[attribute] = Attribute{value, {}, true, false};
    changedAttributes_.insert(attribute);
    if (context_ != nullptr) {
        context_->modelChanged(this);
    }
    announce(attribute);
}

void PersistentModel::refreshValue(int attribute, const QVariant& value) {
    if (current(attribute) == value) {
        return;
    }
    attributes_[attribute] = Attribute{value, {}, true, false};
    announce(attribute);
}

void PersistentModel::refreshStored(int attribute, const QVariant& stored) {
    Attribute& slot = attributes_[attribute];
    if (slot.storedKnown) {
        if (slot.stored == stored) {
            return;
        }
        slot = Attribute{{}, stored, false, true};
        announce(attribute);
        return;
    }
    // A value set here and saved: its stored form is learnt now.
    QVariant value = StoredValue::fromStored(stored, entity_.attributes.at(attribute).type);
    const bool same = current(attribute) == value;
    slot = Attribute{std::move(value), stored, true, true};
    if (!same) {
        announce(attribute);
    }
}

void PersistentModel::takeStored(int attribute, const QVariant& stored) {
    attributes_[attribute] = Attribute{{}, stored, false, true};
}

void PersistentModel::announce(int attribute) {
    Q_EMIT attributeChanged(attribute);
    if (context_ != nullptr) {
        Q_EMIT context_->modelAttributeChanged(this, attribute);
    }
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
