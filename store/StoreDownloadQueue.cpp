// The store's download queue: items start in call order and their downloads
// run one at a time, each job waiting for the whole previous one, recording
// included.

#include "engine/DownloadCancelledError.h"
#include "platform/core/RunIfAlive.h"
#include "store/CompletionNotifier.h"
#include "store/DownloadFormats.h"
#include "store/DownloadStorage.h"
#include "store/DownloadsDirectory.h"
#include "store/ErrorDescription.h"
#include "store/LibraryLog.h"
#include "store/LinkRule.h"
#include "store/PendingRecord.h"
#include "store/Store.h"

#include <QDateTime>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>

namespace kestro {

void Store::startDownload(const QUrl& url, const Format& format) {
    const QString label = format.label();
    auto item = std::make_shared<DownloadProgressState>(url, downloadSelector(format), label);

    ItemList items = activeDownloads_;
    items.append(item);
    setActiveDownloads(std::move(items));

    enqueueJob(
        [store = QPointer<Store>(this), item] { return runIfAlive(store, &Store::runDownload, item); });
}

void Store::recordInterruptedDownloads() {
    enqueueJob([store = QPointer<Store>(this)] { return runIfAlive(store, &Store::recordJournal); });
}

void Store::enqueueJob(std::function<QCoro::Task<>()> job) {
    std::shared_ptr<CompletionLatch> previous = inFlightTask_;
    auto finished = std::make_shared<CompletionLatch>();
    setInFlightTask(finished);
    runInTurn(std::move(previous), std::move(job), std::move(finished));
}

QCoro::Task<> Store::runInTurn(std::shared_ptr<CompletionLatch> previous, std::function<QCoro::Task<>()> job,
                               std::shared_ptr<CompletionLatch> finished) {
    co_await CompletionLatch::waitFor(std::move(previous));
    co_await job();
    finished->markDone();
}

QCoro::Task<> Store::recordJournal() {
    QPointer<Store> self(this);
    const std::optional<RecordFailure> failure = co_await storage().recordJournaledDownloads();
    if (self && failure) {
        reportRecordFailure(*failure);
    }
}

void Store::reportRecordFailure(const RecordFailure& failure) {
    // One alert per fault: a batch that meets a full disk says so once.
    if (unresolvedRecordFault_ && unresolvedRecordFault_->isSameFaultAs(failure)) {
        return;
    }
    unresolvedRecordFault_ = failure;
    raiseAlert(QStringLiteral("“%1” is in your Downloads folder but couldn't be added to the library: %2. "
                              "Kestro will add it once the library can be saved again.")
                   .arg(failure.title, failure.reason()));
}

void Store::shutDown(std::chrono::milliseconds bound) {
    QList<QUuid> active;
    for (const auto& entry : std::as_const(activeDownloads_)) {
        if (entry->state().isActive()) {
            active.append(entry->id());
        }
    }
    for (const QUuid& id : std::as_const(active)) {
        cancelDownload(id);
    }
    engine().stopConversions();

    const std::shared_ptr<CompletionLatch> newest = inFlightTask_;
    if (!newest || newest->isDone()) {
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(bound, &loop, &QEventLoop::quit);
    connect(newest.get(), &CompletionLatch::done, &loop, &QEventLoop::quit);
    loop.exec();
    if (!newest->isDone()) {
        qCWarning(lcLibrary).noquote() << QStringLiteral(
            "[kestro] quitting with a download still running; its file, if written, is recorded at the next "
            "start");
    }
}

QCoro::Task<> Store::waitForDownloads() const {
    co_await CompletionLatch::waitFor(inFlightTask_);
}

bool Store::listsItem(const QUuid& id) const {
    return std::any_of(activeDownloads_.begin(), activeDownloads_.end(),
                       [&](const auto& entry) { return entry->id() == id; });
}

std::optional<QUrl> Store::cookieFileOrNone(const QUrl& url) {
    try {
        return storage().cookieFile(linkHost(url));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

DownloadRequest Store::makeRequest(const DownloadProgressState& item) {
    DownloadRequest request;
    request.id = item.id();
    request.url = item.url();
    request.formatID = item.formatID();
    request.cookiesFile = cookieFileOrNone(item.url());
    request.outputTemplate = preferences_.outputTemplate;
    request.downloadsDirectory = downloadsDirectory();
    request.writeSubtitles = true;
    request.subtitleLanguages = {QStringLiteral("en")};
    request.extractAudio = false;
    request.audioFormat = QStringLiteral("m4a");
    // Runs on the engine's thread; the journal is a folder of files that
    // any thread may write.
    request.onFileNamed = [journal = storage().pendingRecords(), id = item.id(), url = item.url(),
                           label = item.formatLabel()](const QUrl& file, const QString& title) {
        journal.write(PendingRecord{id, url, title, label, file, QDateTime::currentDateTimeUtc()});
    };
    return request;
}

QCoro::Task<> Store::runDownload(std::shared_ptr<DownloadProgressState> item) {
    if (!listsItem(item->id()) || item->state() == ItemState::cancelled()) {
        co_return;
    }
    setStartedBanner(item->title());

    QPointer<Store> self(this);
    DownloadEventStream stream = engine().downloadStream(makeRequest(*item));
    std::exception_ptr failure;
    bool noticeDue = false;
    try {
        while (std::optional<DownloadEvent> event = co_await stream.next()) {
            if (!self) {
                co_return;  // the store went away; giving the stream up cancels the run
            }
            item->apply(*event);
            if (const auto* written = std::get_if<DownloadFileWritten>(&*event)) {
                storage().journalDownload(*item, written->fileURL);
            }
            if (const auto* finished = std::get_if<DownloadFinished>(&*event)) {
                setCompletedBanner(CompletedBannerInfo{item->id(), item->title(), finished->fileURL});
                // The notice says the file is in the library: it waits for the record.
                noticeDue = !services_.feedback.isApplicationActive();
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }

    if (failure) {
        storage().dropJournal(item->id());
        try {
            std::rethrow_exception(failure);
        } catch (const DownloadCancelledError&) {
            item->setState(ItemState::cancelled());
        } catch (const std::exception& error) {
            item->setState(ItemState::failed(errorDescription(error)));
            services_.feedback.beep();
        }
        co_return;
    }

    const std::optional<RecordFailure> unrecorded = co_await storage().record(*item);
    if (!self) {
        co_return;
    }
    if (unrecorded) {
        // "Saved to your library" would be untrue: the alert says where the
        // file is instead.
        if (completedBanner_ && completedBanner_->id == item->id()) {
            setCompletedBanner(std::nullopt);
        }
        reportRecordFailure(*unrecorded);
    } else {
        unresolvedRecordFault_.reset();
        if (noticeDue) {
            runIfAlive(this, &Store::postCompletionNotice, item->title());
        }
    }
    services_.feedback.signalLevelChange();
}

QCoro::Task<> Store::postCompletionNotice(QString title) {
    co_await services_.notifier->notify(std::move(title));
}

QCoro::Task<> Store::retryDownload(std::shared_ptr<DownloadProgressState> item) {
    // A second retry while the first still probes would start the download
    // twice. The mark is kept here, by the item's id, rather than by the
    // screen that asked, which may be made again meanwhile.
    const QUuid id = item->id();
    if (retrying_.contains(id)) {
        co_return;
    }
    retrying_.insert(id);
    QPointer<Store> self(this);
    const auto unmark = qScopeGuard([self, id] {
        if (self) {
            self->retrying_.remove(id);
        }
    });
    const std::optional<MediaInfo> info = co_await probeOrAlert(item->url(), cookieFileOrNone(item->url()));
    if (!self || !info || info->formats.isEmpty()) {
        co_return;
    }
    // The retry repeats the item's own choice: the page's format it named,
    // else the selector it ran with (a quality tier's, or the merge a picked
    // video-only format was given).
    const auto same = std::find_if(info->formats.begin(), info->formats.end(),
                                   [&](const Format& format) { return format.id == item->formatID(); });
    const Format chosen = same != info->formats.end() ? *same : quickDownloadFormat(item->formatID());
    removeItems(item->id());
    startDownload(item->url(), chosen);
}

void Store::removeItems(const QUuid& id) {
    ItemList items = activeDownloads_;
    items.removeIf([&](const auto& entry) { return entry->id() == id; });
    setActiveDownloads(std::move(items));
}

void Store::cancelDownload(const QUuid& id) {
    engine().markCancelled(id);
    removeItems(id);
}

void Store::clearFinished() {
    ItemList items = activeDownloads_;
    items.removeIf([](const auto& entry) { return entry->state().isFinished(); });
    setActiveDownloads(std::move(items));
}

int Store::activeCount() const {
    return static_cast<int>(std::count_if(activeDownloads_.begin(), activeDownloads_.end(),
                                          [](const auto& entry) { return entry->state().isActive(); }));
}

int Store::finishedCount() const {
    return static_cast<int>(activeDownloads_.size()) - activeCount();
}

}  // namespace kestro
