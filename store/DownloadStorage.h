#pragma once

#include "store/PendingRecords.h"
#include "store/RecordFailure.h"

#include <QCoroTask>
#include <QFuture>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <memory>
#include <optional>

namespace kestro {

class DownloadProgressState;
class LibraryItem;
class ModelContainer;
class SerialQueue;
class SqliteConnection;

// The store's file-system and library service: it finds a site's cookie file
// and files each finished download in the library (size, thumbnail, duration,
// search-index entry).
//
// Everything it keeps lives in one data folder: the cookie
// folder "cookies", the library file and the search index. Used on the main
// thread; the search index is written on a worker thread of its own, and
// thumbnails are rendered and written on workers.
class DownloadStorage {
public:
    // The user's data folder (QStandardPaths::AppDataLocation), the pending
    // records in the user's state folder (PendingRecords::defaultFolder()).
    DownloadStorage();
    // Other folders in their place (tests); without a folder of its own the
    // pending records go in "pending-records" of the data folder.
    explicit DownloadStorage(QString dataFolder,
                             const std::optional<QString>& pendingRecordsFolder = std::nullopt);
    ~DownloadStorage();
    DownloadStorage(const DownloadStorage&) = delete;
    DownloadStorage& operator=(const DownloadStorage&) = delete;

    // The cookie folder, created when missing. Throws
    // std::filesystem::filesystem_error when the data folder
    // is unknown or a folder cannot be created.
    QUrl cookiesDirectory() const;

    // The cookie file saved for `host` ("<host>.cookies.txt" in the cookie
    // folder) when it exists. The host is taken as written: a subdomain does
    // not find its parent domain's file. No host (absent or empty) gives
    // absent without touching the folder; a host that is not a plain file
    // name (holding "/") finds no file, and neither does a cookie folder
    // that cannot be made (a read-only data folder, say).
    std::optional<QUrl> cookieFile(const std::optional<QString>& host) const;

    // The journal: the downloads whose file is, or is about to be, on disk
    // and that the library has still to add. The engine notes each file in
    // it before the file takes its name (DownloadRequest::onFileNamed).
    const PendingRecords& pendingRecords() const { return pendingRecords_; }

    // Files the finished download in the library and the search index, and
    // then drops its pending record; nothing when the state has no local
    // file. Absent when the download is in the library (or has no file);
    // else why it is not: its pending record then stays, and it is added at
    // the next start or after the next record that succeeds, with the others
    // kept so. Never throws. The state is read before the first suspension.
    QCoro::Task<std::optional<RecordFailure>> record(const DownloadProgressState& state) const;

    // Notes in the journal that the download's file is on disk, unless the
    // engine noted that very file already, so that a crash before record()
    // does not lose it. Never throws.
    void journalDownload(const DownloadProgressState& state, const QUrl& file) const;

    // A download that ended without a file for the library (failed or
    // cancelled): its pending record goes.
    void dropJournal(const QUuid& downloadID) const;

    // At start-up: records each journaled download whose file exists, after
    // the conversion for playback that the file still needs (a half-written
    // "<base>.transcoded.mp4" beside it is removed first), and drops the
    // entries whose file is gone. The journal of earlier versions, in the
    // library itself, is read too. Absent when every one is in the library;
    // else the first failure. Never throws.
    QCoro::Task<std::optional<RecordFailure>> recordJournaledDownloads() const;

    // Drops the search-index entry that record() made for `item`. Never
    // throws: a failure is logged.
    void removeFromSearchIndex(const LibraryItem& item) const;

    // An image beside the media file with its base name and the ending "jpg",
    // "jpeg", "png" or "webp", in this order of preference.
    static std::optional<QUrl> findThumbnailSidecar(const QUrl& file);
    // Renders the frame at 1 s, upright and fitted to 800 × 800, as a JPEG
    // beside the media file (its base name with "jpg"), replacing any file of
    // that name. Absent when no frame can be rendered or nothing was written.
    static QCoro::Task<std::optional<QUrl>> generateThumbnail(QUrl file);
    // The media duration from the container's metadata, when it is positive.
    static QCoro::Task<std::optional<double>> loadDuration(QUrl file);

    // The recorder's container on this folder's library, opened on first use
    // and kept for the rest of the process; null when it could not be opened
    // (not tried again by this storage).
    ModelContainer* modelContainer() const;

private:
    // What the library learns of one finished download.
    struct FinishedFile {
        QUuid downloadID;
        QUrl sourceURL;
        QString title;
        QString formatLabel;
        QUrl localFile;
    };

    QString dataFolder() const;
    // The data folder, as it is named (not created).
    QString libraryFolder() const;
    QCoro::Task<std::optional<RecordFailure>> recordFile(FinishedFile file) const;
    // Records the downloads whose record failed earlier in this process.
    QCoro::Task<> recordUnrecorded() const;
    // Submits the item's entry on the search index's worker; done when it is in.
    QFuture<void> indexInSearch(const LibraryItem& item) const;

    std::optional<QString> dataFolder_;
    PendingRecords pendingRecords_;
    mutable bool containerAttempted_ = false;
    // Why the container could not be opened.
    mutable std::optional<RecordFailure> containerFailure_;
    // The downloads of the journal that a record of this process could not
    // add; tried again after the next record that succeeds.
    mutable QList<QUuid> unrecorded_;
    // The search index's worker, started with the first entry: opening the
    // index, writing an entry and writing the index's log back into the file
    // flush to disk, which the main thread never waits for.
    mutable std::unique_ptr<SerialQueue> searchIndexQueue_;
    // A connection to the search index held open on that worker from the
    // first entry on: while one is open, closing the connection of each
    // indexing neither writes the index's log back into the file nor deletes
    // it, two flushes to disk per recorded download. SQLite still writes the
    // log back as it grows, and when this one closes. Used on the worker only.
    mutable std::unique_ptr<SqliteConnection> searchIndexHeld_;
};

}  // namespace kestro
