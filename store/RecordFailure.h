#pragma once

#include <QString>
#include <exception>

namespace kestro {

// Why a finished download could not be added to the library, and which one.
struct RecordFailure {
    enum class Cause {
        readOnly,    // the library file or its folder cannot be written
        diskFull,    // no space left for the library
        unopenable,  // the library file cannot be opened (no database, a folder)
        other,
    };

    Cause cause = Cause::other;
    QString detail;  // SQLite's (or the file system's) own text
    QString title;   // the download's

    // The failure that `error` stands for, on a library in `folder`: a
    // read-only or full file system there names the cause whatever SQLite
    // made of it (an I/O error, a file it cannot open), else SQLite's code.
    static RecordFailure of(const std::exception& error, const QString& folder);

    // The reason as the user reads it, lower-case: "the disk is full".
    QString reason() const;

    // Whether both come from one fault: the same cause and, for `other`, the
    // same text; the downloads may differ.
    bool isSameFaultAs(const RecordFailure& other) const;
};

}  // namespace kestro
