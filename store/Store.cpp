#include "store/Store.h"

#include "engine/YtDlpService.h"
#include "store/CompletionNotifier.h"
#include "store/DownloadStorage.h"
#include "store/ErrorDescription.h"
#include "store/NetworkMonitor.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace kestro {

namespace {

template <typename T>
bool assign(T& field, const T& value) {
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

}  // namespace

Store::Store() : Store(Services{}) {
}

Store::Store(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), preferences_(Preferences::load()) {
    network_ = new NetworkMonitor(this);
    if (services_.engine == nullptr) {
        services_.engine = &YtDlpService::shared();
    }
    if (services_.storage == nullptr) {
        ownedStorage_ = std::make_unique<DownloadStorage>();
        services_.storage = ownedStorage_.get();
    }
    if (services_.notifier == nullptr) {
        services_.notifier = &CompletionNotifier::shared();
    }
    if (!services_.feedback.isApplicationActive) {
        services_.feedback = DesktopFeedback::system();
    }
}

Store::~Store() = default;

void Store::setSelectedTab(Tab tab) {
    if (assign(selectedTab_, tab)) {
        Q_EMIT selectedTabChanged();
    }
}

void Store::setActiveDownloads(ItemList items) {
    activeDownloads_ = std::move(items);
    Q_EMIT activeDownloadsChanged();
}

void Store::setPendingFormatPick(std::optional<FormatPickRequest> pick) {
    pendingFormatPick_ = std::move(pick);
    Q_EMIT pendingFormatPickChanged();
}

void Store::setPreferences(const Preferences& preferences) {
    if (assign(preferences_, preferences)) {
        Q_EMIT preferencesChanged();
    }
}

void Store::setEngineError(const std::optional<QString>& error) {
    if (assign(engineError_, error)) {
        Q_EMIT engineErrorChanged();
    }
}

void Store::setShowEngineError(bool show) {
    if (assign(showEngineError_, show)) {
        Q_EMIT showEngineErrorChanged();
    }
}

void Store::setEngineReady(bool ready) {
    if (assign(engineReady_, ready)) {
        Q_EMIT engineReadyChanged();
    }
}

void Store::setNetwork(NetworkMonitor* network) {
    if (assign(network_, network)) {
        Q_EMIT networkChanged();
    }
}

void Store::setShowBatchPaste(bool show) {
    if (assign(showBatchPaste_, show)) {
        Q_EMIT showBatchPasteChanged();
    }
}

void Store::setStartedBanner(const std::optional<QString>& title) {
    if (assign(startedBanner_, title)) {
        Q_EMIT startedBannerChanged();
    }
}

void Store::setCompletedBanner(const std::optional<CompletedBannerInfo>& info) {
    if (assign(completedBanner_, info)) {
        Q_EMIT completedBannerChanged();
    }
}

void Store::setInFlightTask(const std::shared_ptr<CompletionLatch>& task) {
    if (assign(inFlightTask_, task)) {
        Q_EMIT inFlightTaskChanged();
    }
}

void Store::raiseAlert(const QString& text) {
    setEngineError(text);
    setShowEngineError(true);
}

QCoro::Task<> Store::bootstrapEngine() {
    DownloadEngine* engine = services_.engine;
    // The start-up blocks on the engine's queue while the interpreter
    // starts; it runs off the main thread so the window keeps drawing.
    QFuture<std::exception_ptr> startUp = QtConcurrent::run([engine]() -> std::exception_ptr {
        try {
            engine->ensureBootstrapped();
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    });
    QPointer<Store> self(this);
    const std::exception_ptr failure = co_await startUp;
    if (!self) {
        co_return;  // the store went away while the engine started
    }
    if (!failure) {
        setEngineReady(true);
        co_return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        raiseAlert(QStringLiteral("Could not start the engine: ") + errorDescription(error));
    }
}

}  // namespace kestro
