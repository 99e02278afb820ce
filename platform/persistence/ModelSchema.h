#pragma once

#include <QList>
#include <QString>
#include <Qt>
#include <functional>
#include <memory>

namespace kestro {

class PersistentModel;

// How an attribute is kept: uuid as its hyphenated text, url as its encoded
// text, date as milliseconds since the epoch (UTC).
enum class AttributeType { uuid, url, text, real, integer, date };

// One attribute of a persistent model type; its name is the stored name.
struct AttributeDescription {
    QString name;
    AttributeType type;
    bool isOptional = false;
    // One stored record per value: a second insert with the value replaces
    // the stored record's values.
    bool isUnique = false;
};

// A persistent model type as the store sees it: its name (the table), its
// attributes in schema order and how to make a blank object of it for a
// record read from the store.
struct EntityDescription {
    QString name;
    QList<AttributeDescription> attributes;
    std::function<std::unique_ptr<PersistentModel>()> makeBlank;
    // The schema version that brought the type: a file of an earlier
    // version gets its table when it is opened.
    int sinceVersion = 1;

    // The attribute's position in `attributes`; -1 when there is none.
    int indexOf(const QString& attribute) const {
        for (int index = 0; index < attributes.size(); ++index) {
            if (attributes.at(index).name == attribute) {
                return index;
            }
        }
        return -1;
    }
};

// The column of every table that holds the record's persistent key; never
// reused once a record is deleted.
inline const QString kPersistentIDColumn = QStringLiteral("persistentID");

// An index over one attribute of a type, kept by SQLite for the fetches
// ordered by it. Its name is the stored name.
struct IndexDescription {
    QString name;
    QString entityName;
    QString attribute;
    Qt::SortOrder order = Qt::AscendingOrder;
    // The schema version that brought the index: a file of an earlier
    // version gets it when it is opened.
    int sinceVersion = 1;
};

// The types of one persistent store, the indexes over them and the version
// of their layout. A file of an earlier version is brought up to this one by
// adding the tables of the types and the indexes that came later (types and
// indexes only ever come, table layouts never change); a file of a later
// version is not opened.
struct ModelSchema {
    int version = 1;
    QList<const EntityDescription*> entities;
    QList<IndexDescription> indexes = {};
};

}  // namespace kestro
