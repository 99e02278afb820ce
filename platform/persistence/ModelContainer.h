#pragma once

#include "platform/persistence/ModelSchema.h"
#include "platform/persistence/SqliteConnection.h"

#include <QObject>
#include <QString>
#include <memory>

namespace kestro {

class ModelContext;

// A persistent store on disk for the types of one schema: a connection of its
// own to the store file, the tables of the schema, and a main context.
// Several containers may open one file in a process (each window has one);
// what one saves, the live queries of the others see. The connection's
// checkpoints run on a worker thread (SqliteConnection::checkpointInBackground),
// so no save waits for the write-ahead log to reach the disk.
//
// Used only on the thread that made it.
class ModelContainer : public QObject {
    Q_OBJECT

public:
    // Opens `storeFile`, creating it, its folder and the schema's tables and
    // indexes when missing, and adding the tables and indexes that an earlier
    // schema version lacked.
    // Throws PersistenceError when the file cannot be opened or was written
    // with a later schema version (the file is then left as it was).
    ModelContainer(ModelSchema schema, const QString& storeFile, QObject* parent = nullptr);
    ~ModelContainer() override;

    const ModelSchema& schema() const { return schema_; }
    // The canonical path of the store file.
    const QString& storeFile() const { return connection_.file(); }
    SqliteConnection& connection() { return connection_; }

    // The container's own context, with autosave on; it lives as long as
    // the container.
    ModelContext& mainContext();

private:
    void createSchema();

    ModelSchema schema_;
    SqliteConnection connection_;
    std::unique_ptr<ModelContext> mainContext_;
};

}  // namespace kestro
