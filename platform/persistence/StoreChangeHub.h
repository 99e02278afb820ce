#pragma once

#include <QObject>
#include <QSet>
#include <QString>

namespace kestro {

// The one process-wide signal of the persistent stores: every context emits
// didSave after it has committed changes, whatever its container, so live
// queries of the changed types on any other connection to the same file read
// it again.
class StoreChangeHub : public QObject {
    Q_OBJECT

public:
    static StoreChangeHub& instance();

Q_SIGNALS:
    // `storeFile` is the committed file's canonical path; `entityNames` the
    // types whose records the save inserted, changed or deleted.
    void didSave(const QString& storeFile, const QSet<QString>& entityNames);

private:
    StoreChangeHub() = default;
};

}  // namespace kestro
