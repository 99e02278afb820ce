#include "YtDlpService.h"

#include "engine/EngineError.h"
#include "engine/ErrorText.h"
#include "engine/MediaInfoParser.h"
#include "engine/PythonApi.h"
#include "engine/PythonError.h"
#include "engine/PythonExecutor.h"
#include "engine/PythonHost.h"
#include "engine/PythonLockFunctions.h"
#include "platform/Outcome.h"

#include <QCoroFuture>
#include <QPromise>
#include <cassert>
#include <memory>

namespace kestro {

YtDlpService& YtDlpService::shared() {
    static auto* service = new YtDlpService();
    return *service;
}

YtDlpService::YtDlpService() : exec_(PythonExecutor::primary()), bundle_(BundleLayout::forRunningExecutable()) {}

bool YtDlpService::isBootstrapped() {
    std::lock_guard guard(lock_);
    return bootstrapped_;
}

void YtDlpService::ensureBootstrapped() {
    if (isBootstrapped()) {
        return;
    }
    assert(!exec_.queue().isCurrent());
    exec_.queue().sync([this] { PythonExecutor::withGILThrowing([this] { bootstrap(); }); });
}

void YtDlpService::bootstrap() {
    if (isBootstrapped()) {
        return;
    }

    bool startedNow = false;
    try {
        startedNow = PythonHost::bootstrapPython(bundle_);
    } catch (const std::exception& error) {
        throw EngineError::bootstrapFailed(friendlyErrorMessage(error));
    }

    std::optional<EngineError> failure;
    try {
        const PythonObject sys = py::importModule("sys");
        const PythonObject insert = py::attribute(py::attribute(sys, "path"), "insert");
        py::call(insert, {{"", py::fromInteger(0)}, {"", py::toPython(bundle_.ytDlpDir())}});
        py::call(insert, {{"", py::fromInteger(0)}, {"", py::toPython(bundle_.root())}});

        const PythonObject companion = py::importModule("python_init");
        PythonObject ytDlp = py::importModule("yt_dlp");
        py::call(py::attribute(companion, "apply_after_import"));

        std::lock_guard guard(lock_);
        ytDlpModule_ = std::move(ytDlp);
        bootstrapped_ = true;
    } catch (const std::exception& error) {
        failure = EngineError::bootstrapFailed(friendlyErrorMessage(error));
    }

    // The interpreter's start left this thread holding the lock; from now on
    // every job takes it for itself.
    if (startedNow) {
        if (const auto saveThread = PythonLockFunctions::get().saveThread) {
            saveThread();
        }
    }
    if (failure) {
        throw *failure;
    }
}

std::optional<PythonObject> YtDlpService::module() {
    std::lock_guard guard(lock_);
    return ytDlpModule_;
}

QCoro::Task<MediaInfo> YtDlpService::probe(QUrl url, std::optional<QUrl> cookies) {
    ensureBootstrapped();

    auto promise = std::make_shared<QPromise<Outcome<MediaInfo>>>();
    QFuture<Outcome<MediaInfo>> future = promise->future();
    promise->start();
    PythonExecutor::probe().submit([this, promise, url = std::move(url), cookies = std::move(cookies)] {
        try {
            promise->addResult(runProbe(url, cookies));
        } catch (...) {
            promise->addResult(std::current_exception());
        }
        promise->finish();
    });
    co_return unwrap(co_await future);
}

MediaInfo YtDlpService::runProbe(const QUrl& url, const std::optional<QUrl>& cookies) {
    const std::optional<PythonObject> ytDlp = module();
    if (!ytDlp) {
        throw EngineError::bootstrapFailed(QStringLiteral("yt_dlp not imported"));
    }
    try {
        const PythonObject options = py::newDictionary();
        py::setItem(options, "quiet", py::toPython(true));
        py::setItem(options, "no_warnings", py::toPython(true));
        py::setItem(options, "skip_download", py::toPython(true));
        if (cookies) {
            py::setItem(options, "cookiefile", py::toPython(cookies->toLocalFile()));
        }
        const PythonObject ydl = py::call(py::attribute(*ytDlp, "YoutubeDL"), {{"", options}});
        const PythonObject raw = py::call(py::attribute(ydl, "extract_info"),
                                          {{"", py::toPython(QString::fromUtf8(url.toEncoded()))},
                                           {"download", py::toPython(false)}});
        const PythonObject sanitized = py::call(py::attribute(ydl, "sanitize_info"), {{"", raw}});
        return parseMediaInfo(sanitized);
    } catch (const std::exception& error) {
        throw EngineError::probeFailed(friendlyErrorMessage(error));
    }
}

void YtDlpService::markCancelled(const QUuid& id) {
    std::lock_guard guard(lock_);
    cancellationFlags_.insert(id, true);
}

std::optional<bool> YtDlpService::cancellationFlag(const QUuid& id) {
    std::lock_guard guard(lock_);
    const auto found = cancellationFlags_.constFind(id);
    return found != cancellationFlags_.constEnd() ? std::optional<bool>(*found) : std::nullopt;
}

void YtDlpService::removeCancellationFlag(const QUuid& id) {
    std::lock_guard guard(lock_);
    cancellationFlags_.remove(id);
}

}  // namespace kestro
