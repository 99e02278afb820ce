#pragma once

#include "store/PendingRecord.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace kestro {

// The downloads that the library has still to add, one small file each in a
// folder of the user's state folder, apart from the library: a library that
// cannot be written (read-only, a full disk, a file that is no database)
// keeps them all the same. Each file is written whole under a temporary name
// and then renamed, so a crash leaves the old file or the new one, never
// half of one.
//
// A plain value: copies name the same folder, and every operation may run on
// any thread.
class PendingRecords {
public:
    // "<state folder>/<application>/pending-records", the state folder being
    // $XDG_STATE_HOME, else ~/.local/state.
    static QString defaultFolder();

    explicit PendingRecords(QString folder);

    const QString& folder() const { return folder_; }

    // Writes the download's record in place of any earlier one, creating the
    // folder when missing. False when it could not be written (logged).
    bool write(const PendingRecord& record) const;
    // The download's record, when there is a readable one.
    std::optional<PendingRecord> read(const QUuid& downloadID) const;
    // Removes the download's record; nothing when there is none.
    void remove(const QUuid& downloadID) const;
    // Every readable record, the oldest first. A file that holds none stays
    // where it is and is logged.
    QList<PendingRecord> all() const;

private:
    QString fileOf(const QUuid& downloadID) const;

    QString folder_;
};

}  // namespace kestro
