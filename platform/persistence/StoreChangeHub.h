#pragma once

#include <QObject>
#include <QString>

namespace kestro {

// The one process-wide signal of the persistent stores: every context emits
// didSave after it has committed changes, whatever its container, so live
// queries on any other connection to the same file read it again.
class StoreChangeHub : public QObject {
    Q_OBJECT

public:
    static StoreChangeHub& instance();

Q_SIGNALS:
    // `storeFile` is the committed file's canonical path.
    void didSave(const QString& storeFile);

private:
    StoreChangeHub() = default;
};

}  // namespace kestro
