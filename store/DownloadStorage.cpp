#include "store/DownloadStorage.h"

#include "engine/MediaTranscoder.h"
#include "engine/OutputFileName.h"
#include "platform/core/SerialQueue.h"
#include "platform/media/MediaAsset.h"
#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/ModelContext.h"
#include "platform/persistence/PersistenceError.h"
#include "platform/persistence/SearchIndex.h"
#include "platform/persistence/SqliteConnection.h"
#include "store/DownloadJournalEntry.h"
#include "store/DownloadProgressState.h"
#include "store/LibraryItem.h"
#include "store/LibraryLog.h"
#include "store/LibrarySchema.h"
#include "store/LibrarySearchIndexer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QPointer>
#include <QPromise>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace kestro {

namespace {

constexpr double kPosterSeconds = 1.0;
constexpr QSize kPosterBox(800, 800);
constexpr int kPosterQuality = 70;
// Past this many posters of one base name, something else is wrong.
constexpr int kMostPosterCopies = 1000;

std::filesystem::path fileSystemPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Renames `from` to `to` unless something is at `to`, in one step where the
// file system can (two Kestros writing at once included). 0, EEXIST when
// something is there, or the errno of another failure.
int renameWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system without the flag (some network and FUSE ones).
    struct stat status {};
    if (::lstat(target.constData(), &status) == 0) {
        return EEXIST;
    }
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

// Writes `bytes` as "<base>.jpg", or, when a file has that name, as the
// first free "<base> (2).jpg", "<base> (3).jpg", … ; whole or not at all,
// and never over another file. The path written, or absent.
std::optional<QString> writeImageUnderFreeName(const QString& base, const QByteArray& bytes) {
    QTemporaryFile staged(QFileInfo(base).dir().filePath(QStringLiteral(".kestro-poster-XXXXXX")));
    if (!staged.open() || staged.write(bytes) != bytes.size() || !staged.flush()) {
        return std::nullopt;
    }
    staged.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    for (int copy = 1; copy <= kMostPosterCopies; ++copy) {
        const QString target =
            copy == 1 ? base + QStringLiteral(".jpg") : QStringLiteral("%1 (%2).jpg").arg(base).arg(copy);
        const int error = renameWithoutReplacing(staged.fileName(), target);
        if (error == 0) {
            staged.setAutoRemove(false);
            return target;
        }
        if (error != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The JPEG of the poster frame; empty when there is no frame or the encoder
// wrote nothing.
QByteArray renderPosterJpeg(const QString& path) {
    const std::optional<VideoFrame> frame = MediaAsset::posterFrame(path, kPosterSeconds, kPosterBox);
    if (!frame) {
        return {};
    }
    const QImage image(reinterpret_cast<const uchar*>(frame->rgb.constData()), frame->width, frame->height,
                       frame->bytesPerLine, QImage::Format_RGB888);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArrayLiteral("jpeg"));
    writer.setQuality(kPosterQuality);
    if (!writer.write(image)) {
        return {};
    }
    return jpeg;
}

// Converts a journaled file that a crash or a full disk left unconverted, as
// the download would have; a failed conversion leaves the file as it is.
void convertForPlaybackIfNeeded(const QUrl& file) {
    if (!needsTranscode(file)) {
        return;
    }
    const bool converted = transcodeToH264(file);
    qCInfo(lcLibrary).noquote() << QStringLiteral("[kestro] journal: converting %1 for playback: %2")
                                       .arg(file.toLocalFile(),
                                            converted ? QStringLiteral("ok") : QStringLiteral("failed"));
}

// Whether a record of the library already shows `image` as its thumbnail.
bool isAnotherRecordsThumbnail(ModelContext& context, const QUrl& image) {
    try {
        const EntityDescription& items = LibraryItem::entityDescription();
        return context.containsValue(items, items.attributes.at(LibraryItem::thumbnailFileURLAttribute).name,
                                     image);
    } catch (const PersistenceError& error) {
        qCWarning(lcLibrary).noquote() << QStringLiteral("[kestro] cannot tell whether %1 is in use: %2")
                                              .arg(image.toLocalFile(), error.message());
        return false;
    }
}

// The poster frame of the media at `path`, written beside it under the first
// free name (another file's thumbnail keeps its own); the file written, if
// any. Nothing is written without a frame.
std::optional<QString> writePosterUnderFreeName(const QString& path) {
    const QByteArray jpeg = renderPosterJpeg(path);
    if (jpeg.isEmpty()) {
        return std::nullopt;
    }
    return writeImageUnderFreeName(pathWithoutExtension(path), jpeg);
}

}  // namespace

DownloadStorage::DownloadStorage() : pendingRecords_(PendingRecords::defaultFolder()) {
}

DownloadStorage::DownloadStorage(QString dataFolder, const std::optional<QString>& pendingRecordsFolder)
    : dataFolder_(std::move(dataFolder)),
      pendingRecords_(pendingRecordsFolder.value_or(*dataFolder_ + QStringLiteral("/pending-records"))) {
}

DownloadStorage::~DownloadStorage() {
    if (searchIndexQueue_) {
        // The held connection closes on the thread that opened it; then the
        // worker ends, once the entries queued are in.
        searchIndexQueue_->sync([this] { searchIndexHeld_.reset(); });
    }
}

QString DownloadStorage::dataFolder() const {
    QString folder = dataFolder_.value_or(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (folder.isEmpty()) {
        throw std::filesystem::filesystem_error("the data folder is unknown",
                                                std::make_error_code(std::errc::no_such_file_or_directory));
    }
    std::error_code error;
    std::filesystem::create_directories(fileSystemPath(folder), error);
    if (error) {
        throw std::filesystem::filesystem_error("cannot create the data folder", fileSystemPath(folder),
                                                error);
    }
    return folder;
}

QString DownloadStorage::libraryFolder() const {
    return dataFolder_.value_or(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QUrl DownloadStorage::cookiesDirectory() const {
    const QString folder = dataFolder() + QStringLiteral("/cookies");
    std::error_code error;
    std::filesystem::create_directories(fileSystemPath(folder), error);
    if (error) {
        throw std::filesystem::filesystem_error("cannot create the cookie folder", fileSystemPath(folder),
                                                error);
    }
    return QUrl::fromLocalFile(folder);
}

std::optional<QUrl> DownloadStorage::cookieFile(const std::optional<QString>& host) const {
    if (!host || host->isEmpty()) {
        return std::nullopt;
    }
    QString folder;
    try {
        folder = cookiesDirectory().toLocalFile();
    } catch (const std::filesystem::filesystem_error& error) {
        // A folder that cannot be made (a read-only data folder) holds no
        // cookie file; the download goes on without one.
        qCWarning(lcLibrary).noquote()
            << QStringLiteral("[kestro] no cookie folder: %1").arg(QString::fromLocal8Bit(error.what()));
        return std::nullopt;
    }
    // The host names a file directly in the cookie folder, never a path.
    if (host->contains(QLatin1Char('/')) || host->contains(QChar(u'\0'))) {
        return std::nullopt;
    }
    const QString candidate = folder + QLatin1Char('/') + *host + QStringLiteral(".cookies.txt");
    if (!QFileInfo::exists(candidate)) {
        return std::nullopt;
    }
    return QUrl::fromLocalFile(candidate);
}

ModelContainer* DownloadStorage::modelContainer() const {
    Q_ASSERT(QCoreApplication::instance() == nullptr ||
             QThread::currentThread() == QCoreApplication::instance()->thread());
    // One container per library for the life of the process (the
    // application's own folder, or a test's). It belongs to the application
    // object, so it closes before the SQL plugin is unloaded at exit.
    static QHash<QString, QPointer<ModelContainer>> containers;
    const QString key = dataFolder_.value_or(QString());
    if (ModelContainer* open = containers.value(key)) {
        return open;
    }
    // A library that could not be opened is not tried again by this
    // storage; the next start tries anew.
    if (containerAttempted_) {
        return nullptr;
    }
    containerAttempted_ = true;
    try {
        const QString storeFile = LibrarySchema::storeFileIn(dataFolder());
        auto container = LibrarySchema::openContainer(storeFile);
        container->setParent(QCoreApplication::instance());
        containers.insert(key, container.release());
    } catch (const std::exception& error) {
        qCWarning(lcLibrary).noquote()
            << QStringLiteral("[kestro] the library cannot be opened; downloads are not recorded: %1")
                   .arg(QString::fromLocal8Bit(error.what()));
        containerFailure_ = RecordFailure::of(error, libraryFolder());
    }
    return containers.value(key);
}

std::optional<QUrl> DownloadStorage::findThumbnailSidecar(const QUrl& file) {
    const QString base = pathWithoutExtension(file.toLocalFile());
    for (const QString& extension : thumbnailExtensions()) {
        const QString candidate = base + QLatin1Char('.') + extension;
        if (QFileInfo::exists(candidate)) {
            return QUrl::fromLocalFile(candidate);
        }
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QUrl>> DownloadStorage::generateThumbnail(QUrl file) {
    const QString path = file.toLocalFile();
    // Rendered and written on a worker: the write flushes the file to disk.
    QFuture<std::optional<QString>> writing = QtConcurrent::run(writePosterUnderFreeName, path);
    const std::optional<QString> written = co_await writing;
    if (!written || !QFileInfo::exists(*written)) {
        co_return std::nullopt;
    }
    co_return QUrl::fromLocalFile(*written);
}

QCoro::Task<std::optional<double>> DownloadStorage::loadDuration(QUrl file) {
    const QString path = file.toLocalFile();
    co_return co_await QtConcurrent::run(&MediaAsset::duration, path);
}

QCoro::Task<std::optional<RecordFailure>> DownloadStorage::record(const DownloadProgressState& state) const {
    // Read before the first suspension: the state goes on changing.
    const std::optional<QUrl>& localFile = state.localFileURL();
    if (!localFile) {
        co_return std::nullopt;
    }
    FinishedFile file{state.id(), state.url(), state.title(), state.formatLabel(), *localFile};
    // What the engine noted may lack the title it has now, or name another
    // file; a failed record keeps what the library needs.
    journalDownload(state, *localFile);
    std::optional<RecordFailure> failure = co_await recordFile(std::move(file));
    if (failure) {
        unrecorded_.append(state.id());
        co_return failure;
    }
    co_await recordUnrecorded();
    co_return std::nullopt;
}

void DownloadStorage::journalDownload(const DownloadProgressState& state, const QUrl& file) const {
    const PendingRecord record{state.id(),          state.url(), state.title(),
                               state.formatLabel(), file,        QDateTime::currentDateTimeUtc()};
    const std::optional<PendingRecord> noted = pendingRecords_.read(state.id());
    if (!noted || !noted->describesSameFile(record)) {
        pendingRecords_.write(record);
    }
}

void DownloadStorage::dropJournal(const QUuid& downloadID) const {
    pendingRecords_.remove(downloadID);
}

QCoro::Task<std::optional<RecordFailure>> DownloadStorage::recordJournaledDownloads() const {
    QList<FinishedFile> files;
    QSet<QUuid> journaled;
    const auto take = [&](const QUuid& downloadID, const QUrl& sourceURL, const QString& title,
                          const QString& formatLabel, const QUrl& localFile) {
        const QString path = localFile.toLocalFile();
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            qCInfo(lcLibrary).noquote() << QStringLiteral("[kestro] journal: %1 is gone; dropped").arg(path);
            return false;
        }
        if (!journaled.contains(downloadID)) {
            journaled.insert(downloadID);
            files.append(FinishedFile{downloadID, sourceURL, title, formatLabel, localFile});
        }
        return true;
    };

    if (ModelContainer* container = modelContainer()) {
        // The journal that earlier versions kept in the library itself.
        try {
            ModelContext context(*container);
            for (DownloadJournalEntry* entry : context.fetch<DownloadJournalEntry>()) {
                if (!take(entry->downloadID(), entry->sourceURL(), entry->title(), entry->formatLabel(),
                          entry->localFileURL())) {
                    context.deleteModel(entry);
                }
            }
            context.save();
        } catch (const PersistenceError& error) {
            qCWarning(lcLibrary).noquote()
                << QStringLiteral("[kestro] the library's journal cannot be cleared: %1")
                       .arg(error.message());
        }
    }
    for (const PendingRecord& record : pendingRecords_.all()) {
        if (!take(record.downloadID, record.sourceURL, record.title, record.formatLabel, record.localFile)) {
            pendingRecords_.remove(record.downloadID);
        }
    }

    std::optional<RecordFailure> firstFailure;
    for (const FinishedFile& file : std::as_const(files)) {
        // A conversion that the end of the process cut short: its half-written
        // output goes, and the downloaded original is converted again.
        QFile::remove(pathWithoutExtension(file.localFile.toLocalFile()) + QStringLiteral(".transcoded.mp4"));
        co_await QtConcurrent::run(convertForPlaybackIfNeeded, file.localFile);
        qCInfo(lcLibrary).noquote()
            << QStringLiteral("[kestro] journal: recording %1").arg(file.localFile.toLocalFile());
        if (std::optional<RecordFailure> failure = co_await recordFile(file)) {
            unrecorded_.append(file.downloadID);
            if (!firstFailure) {
                firstFailure = std::move(failure);
            }
        }
    }
    co_return firstFailure;
}

QCoro::Task<> DownloadStorage::recordUnrecorded() const {
    const QList<QUuid> waiting = std::exchange(unrecorded_, {});
    for (const QUuid& downloadID : waiting) {
        const std::optional<PendingRecord> record = pendingRecords_.read(downloadID);
        if (!record) {
            continue;
        }
        if (!QFileInfo(record->localFile.toLocalFile()).isFile()) {
            pendingRecords_.remove(downloadID);
            continue;
        }
        qCInfo(lcLibrary).noquote()
            << QStringLiteral("[kestro] journal: recording %1").arg(record->localFile.toLocalFile());
        // A named value: the coroutine takes its argument by copy.
        const FinishedFile file{record->downloadID, record->sourceURL, record->title, record->formatLabel,
                                record->localFile};
        const std::optional<RecordFailure> failure = co_await recordFile(file);
        if (failure) {
            unrecorded_.append(downloadID);
        }
    }
}

QCoro::Task<std::optional<RecordFailure>> DownloadStorage::recordFile(FinishedFile file) const {
    // The coroutine's own copy: it outlives the caller's values.
    const QUrl& localFile = file.localFile;
    ModelContainer* container = modelContainer();
    if (container == nullptr) {
        RecordFailure failure =
            containerFailure_.value_or(RecordFailure{RecordFailure::Cause::unopenable, {}, {}});
        failure.title = file.title;
        co_return failure;
    }
    ModelContext context(*container);
    const EntityDescription& items = LibraryItem::entityDescription();

    // The library item takes the download's identifier: a download recorded
    // once already (the process ended before its pending record went) is
    // not recorded twice.
    try {
        if (context.containsValue(items, items.attributes.at(LibraryItem::idAttribute).name,
                                  file.downloadID)) {
            pendingRecords_.remove(file.downloadID);
            co_return std::nullopt;
        }
    } catch (const PersistenceError& error) {
        RecordFailure failure = RecordFailure::of(error, libraryFolder());
        failure.title = file.title;
        qCWarning(lcLibrary).noquote()
            << QStringLiteral("[kestro] the library cannot be read: %1").arg(error.message());
        co_return failure;
    }

    const QFileInfo info(localFile.toLocalFile());
    const std::int64_t size = info.exists() ? info.size() : 0;

    auto item = std::make_unique<LibraryItem>(file.downloadID, file.sourceURL, file.title, file.formatLabel,
                                              size, QStringLiteral("done"), QDateTime::currentDateTimeUtc());
    item->setLocalFileURL(localFile);
    item->setCompletedAt(QDateTime::currentDateTimeUtc());

    std::optional<QUrl> thumbnail = findThumbnailSidecar(localFile);
    if (thumbnail && isAnotherRecordsThumbnail(context, *thumbnail)) {
        // A file of the same base name but another extension has it.
        thumbnail.reset();
    }
    if (!thumbnail) {
        thumbnail = co_await generateThumbnail(localFile);
    }
    if (thumbnail) {
        item->setThumbnailFileURL(thumbnail);
    }
    const std::optional<double> seconds = co_await loadDuration(localFile);
    if (seconds) {
        item->setDurationSeconds(seconds);
    }

    LibraryItem* inserted = context.insert(std::move(item));
    // An entry of the library's own journal goes in the same save.
    try {
        for (DownloadJournalEntry* entry : context.fetch<DownloadJournalEntry>()) {
            if (entry->downloadID() == file.downloadID) {
                context.deleteModel(entry);
            }
        }
        context.save();
    } catch (const PersistenceError& error) {
        qCWarning(lcLibrary).noquote() << QStringLiteral("[kestro] saving %1 to the library failed: %2")
                                              .arg(localFile.toLocalFile(), error.message());
        // The pending record stays; the search index learns of the item
        // when the library has it.
        RecordFailure failure = RecordFailure::of(error, libraryFolder());
        failure.title = file.title;
        co_return failure;
    }
    pendingRecords_.remove(file.downloadID);

    QFuture<void> indexing = indexInSearch(*inserted);
    co_await indexing;
    co_return std::nullopt;
}

QFuture<void> DownloadStorage::indexInSearch(const LibraryItem& item) const {
    QString file;
    try {
        file = SearchIndex::fileIn(dataFolder());
    } catch (const std::filesystem::filesystem_error& error) {
        qCWarning(lcLibrary).noquote()
            << QStringLiteral("[kestro] search index: %1").arg(QString::fromLocal8Bit(error.what()));
        return QtFuture::makeReadyFuture();
    }
    if (!searchIndexQueue_) {
        searchIndexQueue_ = std::make_unique<SerialQueue>("com.kestro.searchindex");
    }
    // The entry is made here, from the item of this thread; the worker only writes it.
    auto done = std::make_shared<QPromise<void>>();
    QFuture<void> indexed = done->future();
    done->start();
    searchIndexQueue_->async([this, file, entry = LibrarySearchIndexer::searchableItem(item), done] {
        LibrarySearchIndexer(SearchIndex(file)).indexEntry(entry);
        if (!searchIndexHeld_) {
            try {
                searchIndexHeld_ = std::make_unique<SqliteConnection>(file);
            } catch (const PersistenceError&) {
                // Each indexing then writes its log back and deletes it, as it
                // closes; slower, and nothing else changes.
            }
        }
        done->finish();
    });
    return indexed;
}

void DownloadStorage::removeFromSearchIndex(const LibraryItem& item) const {
    try {
        LibrarySearchIndexer(SearchIndex(SearchIndex::fileIn(dataFolder()))).removeItem(item);
    } catch (const std::filesystem::filesystem_error& error) {
        qCWarning(lcLibrary).noquote()
            << QStringLiteral("[kestro] search index: %1").arg(QString::fromLocal8Bit(error.what()));
    }
}

}  // namespace kestro
