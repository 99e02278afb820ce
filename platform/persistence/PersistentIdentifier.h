#pragma once

#include <QHashFunctions>
#include <QString>

namespace kestro {

// The identity of one stored record: its store file, its type and its key.
// Objects read through different contexts or containers for the same record
// carry equal identifiers.
struct PersistentIdentifier {
    QString storeFile;
    QString entityName;
    qint64 primaryKey = 0;

    friend bool operator==(const PersistentIdentifier&, const PersistentIdentifier&) = default;
};

inline size_t qHash(const PersistentIdentifier& identifier, size_t seed = 0) {
    return qHashMulti(seed, identifier.storeFile, identifier.entityName, identifier.primaryKey);
}

}  // namespace kestro
