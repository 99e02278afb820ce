#pragma once

#include "platform/persistence/ModelSchema.h"
#include "platform/persistence/PersistentIdentifier.h"

#include <QObject>
#include <QSet>
#include <QVariant>
#include <optional>

namespace kestro {

class ModelContext;

// The base of persistent model objects: the attribute values of one record,
// in the order of its type's description, and the record's identity.
//
// Objects have reference semantics and are owned by the context that
// inserted or read them; they live as long as that context. Equality and
// hashing compare the persistent identity, so objects read through two
// contexts for one stored record are equal. An object that has not been
// saved yet has no identity and equals only itself (its hash changes when a
// save gives it one).
class PersistentModel : public QObject {
    Q_OBJECT

public:
    ~PersistentModel() override;

    const EntityDescription& entity() const { return entity_; }

    // Set by the save that stores the record; absent before.
    const std::optional<PersistentIdentifier>& persistentModelID() const { return identifier_; }
    // The context that owns the object; null before it is inserted.
    ModelContext* modelContext() const { return context_; }
    // True once the record was deleted (saved) or found gone from the store.
    bool isDeleted() const { return deleted_; }

    // An attribute by its position in the description; an invalid QVariant
    // when the attribute is absent.
    QVariant value(int attribute) const { return current(attribute); }
    // Stores the value and notifies observers, only when it differs from the
    // stored one. An invalid QVariant makes the attribute absent.
    void setValue(int attribute, const QVariant& value);

    friend bool operator==(const PersistentModel& a, const PersistentModel& b);

Q_SIGNALS:
    void attributeChanged(int attribute);

protected:
    explicit PersistentModel(const EntityDescription& entity);

    template <typename T>
    std::optional<T> optionalValue(int attribute) const {
        const QVariant& value = current(attribute);
        return value.isValid() ? std::optional<T>(value.value<T>()) : std::nullopt;
    }
    template <typename T>
    void setOptionalValue(int attribute, const std::optional<T>& value) {
        setValue(attribute, value ? QVariant::fromValue(*value) : QVariant());
    }

private:
    friend class ModelContext;

    // One attribute: the value as the program sees it and, when known, its
    // stored form as last read. A record read from the store keeps the
    // stored forms and makes a value when something first asks for it, so
    // reading many records converts only what is looked at.
    struct Attribute {
        QVariant value;
        QVariant stored;
        bool converted = true;  // `value` is made
        bool storedKnown = false;
    };

    // Tells the object's observers and its context's of a changed attribute.
    void announce(int attribute);
    // The attribute's value, made from its stored form when not yet made.
    const QVariant& current(int attribute) const;
    // What the store keeps for the attribute's value.
    QVariant storedValue(int attribute) const;
    // A value that the store now holds: no change is recorded for saving;
    // observers are notified when it differs.
    void refreshValue(int attribute, const QVariant& value);
    // A stored form read from the store, likewise: observers are notified
    // when it differs from the one read last (or, when that is unknown, when
    // the value it holds differs).
    void refreshStored(int attribute, const QVariant& stored);
    // The stored form of an object that nobody watches yet: taken as it is.
    void takeStored(int attribute, const QVariant& stored);

    const EntityDescription& entity_;
    mutable QList<Attribute> attributes_;
    QSet<int> changedAttributes_;  // written since the last save
    std::optional<PersistentIdentifier> identifier_;
    ModelContext* context_ = nullptr;
    bool deleted_ = false;
};

size_t qHash(const PersistentModel& model, size_t seed = 0);

}  // namespace kestro
