#pragma once

#include "engine/DownloadEngine.h"
#include "engine/Format.h"
#include "platform/core/CompletionLatch.h"
#include "store/CompletedBannerInfo.h"
#include "store/DesktopFeedback.h"
#include "store/DownloadProgressState.h"
#include "store/FormatPickRequest.h"
#include "store/Preferences.h"
#include "store/RecordFailure.h"
#include "store/Tab.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kestro {

class CompletionNotifier;
class DownloadStorage;
class NetworkMonitor;

// The application's one observable centre: what the screens show and the
// operations they call. Created once by the application and handed to every
// screen; bound to the main thread. Each field has its own change signal,
// emitted by the rule of its setter: the download list and the pending
// format pick on every write, the others only on a change.
class Store : public QObject {
    Q_OBJECT

public:
    // The services a store works with; the application's are the shared
    // engine, a new storage service and the shared notifier.
    struct Services {
        DownloadEngine* engine = nullptr;
        DownloadStorage* storage = nullptr;
        CompletionNotifier* notifier = nullptr;
        DesktopFeedback feedback;
    };

    Store();
    explicit Store(Services services, QObject* parent = nullptr);
    ~Store() override;

    using ItemList = QList<std::shared_ptr<DownloadProgressState>>;

    Tab selectedTab() const { return selectedTab_; }
    const ItemList& activeDownloads() const { return activeDownloads_; }
    const std::optional<FormatPickRequest>& pendingFormatPick() const { return pendingFormatPick_; }
    const Preferences& preferences() const { return preferences_; }
    const std::optional<QString>& engineError() const { return engineError_; }
    bool showEngineError() const { return showEngineError_; }
    bool engineReady() const { return engineReady_; }
    NetworkMonitor* network() const { return network_; }
    bool showBatchPaste() const { return showBatchPaste_; }
    const std::optional<QString>& startedBanner() const { return startedBanner_; }
    const std::optional<CompletedBannerInfo>& completedBanner() const { return completedBanner_; }
    const std::shared_ptr<CompletionLatch>& inFlightTask() const { return inFlightTask_; }
    DownloadEngine& engine() const { return *services_.engine; }
    DownloadStorage& storage() const { return *services_.storage; }

    void setSelectedTab(Tab tab);
    void setActiveDownloads(ItemList items);
    void setPendingFormatPick(std::optional<FormatPickRequest> pick);
    void setPreferences(const Preferences& preferences);
    void setEngineError(const std::optional<QString>& error);
    void setShowEngineError(bool show);
    void setEngineReady(bool ready);
    void setNetwork(NetworkMonitor* network);
    void setShowBatchPaste(bool show);
    void setStartedBanner(const std::optional<QString>& title);
    void setCompletedBanner(const std::optional<CompletedBannerInfo>& info);

    // Starts the engine off the main thread; failures end in the alert fields.
    QCoro::Task<> bootstrapEngine();

    // Link intake.
    QCoro::Task<> requestFormatPick(QUrl url);
    QCoro::Task<> quickDownload(QUrl url, QString formatID);
    void handleOpenURL(const QUrl& url);
    QCoro::Task<> pasteFromClipboard();
    void enqueueBatch(const QString& text);

    // The download queue. Lists the item at once; its download runs when
    // the jobs queued before it have ended.
    void startDownload(const QUrl& url, const Format& format);
    // Probes the item's page again and replaces the item by a new download
    // of the same format, else of the page's first. One retry of an item
    // runs at a time: while one still probes, another of the same item
    // returns at once.
    QCoro::Task<> retryDownload(std::shared_ptr<DownloadProgressState> item);
    void cancelDownload(const QUuid& id);
    void clearFinished();
    int activeCount() const;
    int finishedCount() const;

    // Resumes when every download job created so far has ended.
    QCoro::Task<> waitForDownloads() const;

    // At start-up: files the downloads that a crash left on disk but not in
    // the library (the storage's journal). Runs as a job of the download
    // chain, so the downloads started after it wait for it.
    void recordInterruptedDownloads();

    // Quitting: cancels every download in flight, ends the engine's
    // conversions and waits at most `bound` (running the event loop) for the
    // download jobs to end. What a job had not recorded by then stays in the
    // journal for the next start.
    void shutDown(std::chrono::milliseconds bound);

Q_SIGNALS:
    void selectedTabChanged();
    void activeDownloadsChanged();
    void pendingFormatPickChanged();
    void preferencesChanged();
    void engineErrorChanged();
    void showEngineErrorChanged();
    void engineReadyChanged();
    void networkChanged();
    void showBatchPasteChanged();
    void startedBannerChanged();
    void completedBannerChanged();
    void inFlightTaskChanged();

private:
    void setInFlightTask(const std::shared_ptr<CompletionLatch>& task);
    void raiseAlert(const QString& text);
    void removeItems(const QUuid& id);
    bool listsItem(const QUuid& id) const;
    std::optional<QUrl> cookieFileOrNone(const QUrl& url);
    // Probes a submitted link with its site's cookie file (none when the
    // lookup fails); a failed probe raises the alert with its text and gives
    // nothing.
    QCoro::Task<std::optional<MediaInfo>> probeForIntake(QUrl url);
    QCoro::Task<std::optional<MediaInfo>> probeOrAlert(QUrl url, std::optional<QUrl> cookies);

    // Puts a job at the end of the download chain: it starts once the job
    // before it has ended.
    void enqueueJob(std::function<QCoro::Task<>()> job);
    static QCoro::Task<> runInTurn(std::shared_ptr<CompletionLatch> previous,
                                   std::function<QCoro::Task<>()> job,
                                   std::shared_ptr<CompletionLatch> finished);
    QCoro::Task<> runDownload(std::shared_ptr<DownloadProgressState> item);
    QCoro::Task<> recordJournal();
    // Tells the user that a download is in the downloads folder but not in
    // the library, and why; once until a record succeeds again, unless the
    // cause changes.
    void reportRecordFailure(const RecordFailure& failure);
    DownloadRequest makeRequest(const DownloadProgressState& item);
    QCoro::Task<> startBatch(QList<QUrl> links, Format format);
    QCoro::Task<> postCompletionNotice(QString title);

    Services services_;
    std::unique_ptr<DownloadStorage> ownedStorage_;

    Tab selectedTab_ = Tab::home;
    ItemList activeDownloads_;
    std::optional<FormatPickRequest> pendingFormatPick_;
    Preferences preferences_;
    std::optional<QString> engineError_;
    bool showEngineError_ = false;
    bool engineReady_ = false;
    NetworkMonitor* network_ = nullptr;
    bool showBatchPaste_ = false;
    std::optional<QString> startedBanner_;
    std::optional<CompletedBannerInfo> completedBanner_;
    std::shared_ptr<CompletionLatch> inFlightTask_;
    std::optional<RecordFailure> unresolvedRecordFault_;
    // The items whose retry is under way.
    QSet<QUuid> retrying_;
};

}  // namespace kestro
