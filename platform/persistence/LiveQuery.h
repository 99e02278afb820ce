#pragma once

#include "platform/persistence/ModelContext.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace kestro {

// The records of one type in a context, as a list model in a fixed order. It
// reads the store again whenever any context of the process saves records of
// that type to the same file, and tells its views of each row inserted,
// removed or changed.
//
// Roles: modelRole holds the record object (PersistentModel*), and
// firstAttributeRole + n the record's attribute n; the role names are the
// attribute names. Qt::DisplayRole is not used.
class LiveQuery : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { modelRole = Qt::UserRole, firstAttributeRole };

    // Reads the records at once. A read that fails is logged and leaves the
    // rows as they were.
    LiveQuery(ModelContext& context, const EntityDescription& entity, QList<SortDescriptor> sort,
              QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<PersistentModel*>& models() const { return rows_; }
    template <typename T>
    T* at(int row) const {
        return static_cast<T*>(rows_.at(row));
    }

    // Reads the store again.
    void refresh();

private:
    void storeDidSave(const QString& storeFile, const QSet<QString>& entityNames);
    void modelAttributeChanged(PersistentModel* model, int attribute);

    QPointer<ModelContext> context_;
    const EntityDescription& entity_;
    const QList<SortDescriptor> sort_;
    QList<PersistentModel*> rows_;
};

}  // namespace kestro
