#pragma once

#include "platform/persistence/PersistentIdentifier.h"
#include "platform/persistence/PersistentModel.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QVariant>
#include <memory>
#include <vector>

namespace kestro {

class ModelContainer;

// One key path of a fetch's order.
struct SortDescriptor {
    QString keyPath;
    Qt::SortOrder order = Qt::AscendingOrder;
};

// A scratch pad on a container: it inserts, reads and deletes records, and
// writes what changed in one transaction when it saves. It owns every object
// it hands out, one per stored record (objects live as long as the context).
//
// A context must not outlive its container, and, like the container's
// connection, is used only on the thread that made it.
class ModelContext : public QObject {
    Q_OBJECT

public:
    explicit ModelContext(ModelContainer& container, QObject* parent = nullptr);
    // Saves pending changes first when autosave is on.
    ~ModelContext() override;

    ModelContainer& container() const { return container_; }

    // With autosave on, every change is saved on the next turn of the event
    // loop; a failed autosave is logged and the changes stay pending.
    bool autosaveEnabled() const { return autosaveEnabled_; }
    void setAutosaveEnabled(bool enabled);

    // Takes a new object; the next save stores it. When the type has a
    // unique attribute and a stored record holds the same value, the save
    // replaces that record's values and the object takes its identity.
    PersistentModel* insert(std::unique_ptr<PersistentModel> model);
    template <typename T>
    T* insert(std::unique_ptr<T> model) {
        return static_cast<T*>(insert(std::unique_ptr<PersistentModel>(std::move(model))));
    }

    // Marks an object of this context for deletion by the next save (an
    // object not saved yet is simply dropped from the pending inserts).
    void deleteModel(PersistentModel* model);

    bool hasChanges() const;

    // Writes the pending inserts, changes and deletions in one transaction,
    // then tells every live query in the process. Throws PersistenceError;
    // nothing is written then, and the changes stay pending.
    void save();

    // The stored records of one type in the given order (ties in the order
    // they were first stored). Records of this context pending deletion are
    // left out; pending inserts are not yet stored and not included. Objects
    // already handed out are reused and take the stored values, except for
    // attributes with unsaved changes. Throws PersistenceError.
    QList<PersistentModel*> fetch(const EntityDescription& entity, const QList<SortDescriptor>& sort = {});
    template <typename T>
    QList<T*> fetch(const QList<SortDescriptor>& sort = {}) {
        QList<T*> models;
        for (PersistentModel* model : fetch(T::entityDescription(), sort)) {
            models.append(static_cast<T*>(model));
        }
        return models;
    }

    // Whether a stored record of the type holds `value` in `attribute`, as
    // stored (this context's unsaved changes are not looked at). Throws
    // PersistenceError.
    bool containsValue(const EntityDescription& entity, const QString& attribute, const QVariant& value);

Q_SIGNALS:
    // An attribute of one of the context's objects changed, by a write or a
    // read of the store: the object's own attributeChanged, for everyone
    // watching many objects at once.
    void modelAttributeChanged(kestro::PersistentModel* model, int attribute);

private:
    friend class PersistentModel;

    // Takes the object for the context's life. Its objects are owned, not
    // children: a child is announced to its parent, one event per record read.
    PersistentModel* own(std::unique_ptr<PersistentModel> model);
    void modelChanged(PersistentModel* model);
    void scheduleAutosave();
    void autosave();
    qint64 storeInserted(PersistentModel* model);
    void storeChanges(PersistentModel* model);
    void storeDeletion(PersistentModel* model);

    ModelContainer& container_;
    bool autosaveEnabled_ = false;
    bool autosavePending_ = false;
    // The stored records handed out, by type and key.
    QHash<QString, QHash<qint64, PersistentModel*>> registered_;
    QList<PersistentModel*> inserted_;
    QSet<PersistentModel*> changed_;
    QList<PersistentModel*> deleted_;
    // Last: the objects go before the lists that name them.
    std::vector<std::unique_ptr<PersistentModel>> owned_;
};

}  // namespace kestro
