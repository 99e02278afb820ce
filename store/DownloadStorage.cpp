#include "store/DownloadStorage.h"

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

#include <QBuffer>
#include <QCoreApplication>
#include <QCoroFuture>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QPointer>
#include <QPromise>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>
#include <filesystem>
#include <system_error>

namespace kestro {

namespace {

const QStringList kThumbnailExtensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                       QStringLiteral("webp")};

constexpr double kPosterSeconds = 1.0;
constexpr QSize kPosterBox(800, 800);
constexpr int kPosterQuality = 70;

std::filesystem::path fileSystemPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The media file's path without its extension: "a/clip.mp4" gives "a/clip",
// "a/clip" stays "a/clip", and a leading dot starts no extension.
QString basePath(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) {
        return path;
    }
    return path.left(path.size() - (name.size() - dot));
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

// The poster frame of the media at `path` written to `target`, whole or not
// at all (a failed write leaves any earlier file); whether `target` is there.
// Nothing is written without a frame.
bool writePoster(const QString& path, const QString& target) {
    const QByteArray jpeg = renderPosterJpeg(path);
    if (jpeg.isEmpty()) {
        return false;
    }
    QSaveFile output(target);
    if (output.open(QIODevice::WriteOnly)) {
        output.write(jpeg);
        output.commit();
    }
    return QFileInfo::exists(target);
}

}  // namespace

DownloadStorage::DownloadStorage() = default;

DownloadStorage::DownloadStorage(QString dataFolder) : dataFolder_(std::move(dataFolder)) {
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
    static QSet<QString> attempted;
    const QString key = dataFolder_.value_or(QString());
    if (attempted.contains(key)) {
        return containers.value(key);
    }
    attempted.insert(key);
    try {
        const QString storeFile = LibrarySchema::storeFileIn(dataFolder());
        auto container = LibrarySchema::openContainer(storeFile);
        container->setParent(QCoreApplication::instance());
        containers.insert(key, container.release());
    } catch (const std::exception& error) {
        qCWarning(lcLibrary).noquote()
            << QStringLiteral("[kestro] the library cannot be opened; downloads are not recorded: %1")
                   .arg(QString::fromLocal8Bit(error.what()));
    }
    return containers.value(key);
}

std::optional<QUrl> DownloadStorage::findThumbnailSidecar(const QUrl& file) {
    const QString base = basePath(file.toLocalFile());
    for (const QString& extension : kThumbnailExtensions) {
        const QString candidate = base + QLatin1Char('.') + extension;
        if (QFileInfo::exists(candidate)) {
            return QUrl::fromLocalFile(candidate);
        }
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QUrl>> DownloadStorage::generateThumbnail(QUrl file) {
    const QString path = file.toLocalFile();
    // Built with g++ 12, a temporary inside a co_await expression (a lambda
    // with its captures, say) can be destroyed twice: futures and results are
    // named, and no co_await sits in a condition.
    const QString target = basePath(path) + QStringLiteral(".jpg");
    // Written on the worker too: the write flushes the file to disk.
    QFuture<bool> writing = QtConcurrent::run(writePoster, path, target);
    const bool written = co_await writing;
    if (!written) {
        co_return std::nullopt;
    }
    co_return QUrl::fromLocalFile(target);
}

QCoro::Task<std::optional<double>> DownloadStorage::loadDuration(QUrl file) {
    const QString path = file.toLocalFile();
    QFuture<std::optional<double>> loading = QtConcurrent::run(&MediaAsset::duration, path);
    const std::optional<double> seconds = co_await loading;
    co_return seconds;
}

QCoro::Task<> DownloadStorage::record(const DownloadProgressState& state) const {
    // Read before the first suspension: the state goes on changing.
    const std::optional<QUrl>& localFile = state.localFileURL();
    if (!localFile) {
        co_return;
    }
    QCoro::Task<> recording =
        recordFile(FinishedFile{state.id(), state.url(), state.title(), state.formatLabel(), *localFile});
    co_await recording;
}

void DownloadStorage::journalDownload(const DownloadProgressState& state, const QUrl& file) const {
    ModelContainer* container = modelContainer();
    if (container == nullptr) {
        return;
    }
    ModelContext context(*container);
    context.insert(std::make_unique<DownloadJournalEntry>(
        state.id(), state.url(), state.title(), state.formatLabel(), file, QDateTime::currentDateTimeUtc()));
    try {
        context.save();
    } catch (const PersistenceError& error) {
        qCWarning(lcLibrary).noquote()
            << QStringLiteral("[kestro] the download journal cannot be written: %1").arg(error.message());
    }
}

QCoro::Task<> DownloadStorage::recordJournaledDownloads() const {
    ModelContainer* container = modelContainer();
    if (container == nullptr) {
        co_return;
    }
    QList<FinishedFile> files;
    {
        ModelContext context(*container);
        for (DownloadJournalEntry* entry : context.fetch<DownloadJournalEntry>()) {
            const QString path = entry->localFileURL().toLocalFile();
            if (!path.isEmpty() && QFileInfo(path).isFile()) {
                files.append(FinishedFile{entry->downloadID(), entry->sourceURL(), entry->title(),
                                          entry->formatLabel(), entry->localFileURL()});
            } else {
                qCInfo(lcLibrary).noquote()
                    << QStringLiteral("[kestro] journal: %1 is gone; dropped").arg(path);
                context.deleteModel(entry);
            }
        }
        try {
            context.save();
        } catch (const PersistenceError& error) {
            qCWarning(lcLibrary).noquote()
                << QStringLiteral("[kestro] the download journal cannot be cleared: %1").arg(error.message());
        }
    }
    for (const FinishedFile& file : std::as_const(files)) {
        // A conversion that the end of the process cut short: its half-written
        // output goes, the downloaded original is what the library gets.
        QFile::remove(basePath(file.localFile.toLocalFile()) + QStringLiteral(".transcoded.mp4"));
        qCInfo(lcLibrary).noquote()
            << QStringLiteral("[kestro] journal: recording %1").arg(file.localFile.toLocalFile());
        QCoro::Task<> recording = recordFile(file);
        co_await recording;
    }
}

QCoro::Task<> DownloadStorage::recordFile(FinishedFile file) const {
    // The coroutine's own copy: it outlives the caller's values.
    const QUrl& localFile = file.localFile;
    ModelContainer* container = modelContainer();
    if (container == nullptr) {
        co_return;
    }
    ModelContext context(*container);

    const QFileInfo info(localFile.toLocalFile());
    const std::int64_t size = info.exists() ? info.size() : 0;

    auto item =
        std::make_unique<LibraryItem>(QUuid::createUuid(), file.sourceURL, file.title, file.formatLabel, size,
                                      QStringLiteral("done"), QDateTime::currentDateTimeUtc());
    item->setLocalFileURL(localFile);
    item->setCompletedAt(QDateTime::currentDateTimeUtc());

    std::optional<QUrl> thumbnail = findThumbnailSidecar(localFile);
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
    // The journal entry goes in the same save: the file is in the library or
    // still in the journal, never in neither.
    for (DownloadJournalEntry* entry : context.fetch<DownloadJournalEntry>()) {
        if (entry->downloadID() == file.downloadID) {
            context.deleteModel(entry);
        }
    }
    try {
        context.save();
    } catch (const PersistenceError& error) {
        qCWarning(lcLibrary).noquote() << QStringLiteral("[kestro] saving %1 to the library failed: %2")
                                              .arg(localFile.toLocalFile(), error.message());
    }

    QFuture<void> indexing = indexInSearch(*inserted);
    co_await indexing;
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
