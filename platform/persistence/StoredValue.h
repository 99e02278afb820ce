#pragma once

#include "platform/persistence/ModelSchema.h"

#include <QVariant>

namespace kestro {

// An attribute's value as the store keeps it (ModelSchema's AttributeType:
// uuid and url as text, date as milliseconds since the epoch) and back. An
// invalid QVariant stands for an absent value on both sides.
class StoredValue {
public:
    // What is written for `value`.
    static QVariant toStored(const QVariant& value, AttributeType type);
    // The value that `stored`, as SQLite returned it, holds.
    static QVariant fromStored(const QVariant& stored, AttributeType type);
};

}  // namespace kestro
