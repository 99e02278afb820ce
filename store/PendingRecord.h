#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

namespace kestro {

// A download whose file is, or is about to be, in the downloads folder but
// not yet in the library: what the library needs to add it later.
struct PendingRecord {
    QUuid downloadID;
    QUrl sourceURL;
    QString title;
    QString formatLabel;
    QUrl localFile;
    QDateTime writtenAt;

    // The stored form: one small JSON object.
    QByteArray toJson() const;
    // Absent when `json` is not a record of this form (a file cut short,
    // garbage).
    static std::optional<PendingRecord> fromJson(const QByteArray& json);

    // Equal but for the moment of writing.
    bool describesSameFile(const PendingRecord& other) const;
};

}  // namespace kestro
