#include "engine/YtDlpService.h"

#include "engine/DownloadCancelledError.h"
#include "engine/DownloadHooks.h"
#include "engine/DownloadOptions.h"
#include "engine/DownloadYoutubeDL.h"
#include "engine/EngineError.h"
#include "engine/EngineLog.h"
#include "engine/ErrorText.h"
#include "engine/InterpreterOutput.h"
#include "engine/MediaInfoParser.h"
#include "engine/MediaTranscoder.h"
#include "engine/OutputFileName.h"
#include "engine/python/PythonApi.h"
#include "engine/python/PythonError.h"
#include "engine/python/PythonExecutor.h"
#include "engine/python/PythonHost.h"
#include "engine/python/PythonLockFunctions.h"
#include "platform/core/Outcome.h"
#include "platform/media/FFmpegRunner.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QPromise>
#include <cassert>
#include <memory>

namespace kestro {

namespace {

// The path yt-dlp gives the page's file under `outputTemplate`.
QString preparedPath(const PythonObject& ydl, const PythonObject& info, const QString& outputTemplate) {
    return py::asText(py::call(py::attribute(ydl, "prepare_filename"),
                               {{"", info}, {"outtmpl", py::toPython(outputTemplate)}}))
        .value_or(QString());
}

// Logs what a run starts with: the page, the format and where the file goes.
void logDownloadStart(const DownloadRequest& request, const QString& pageAddress) {
    const QString folder = outputFolder(request);
    qCInfo(lcEngine).noquote() << QStringLiteral("[kestro] download start url=%1 format=%2 outDir=%3")
                                      .arg(pageAddress, request.formatID, folder);
    qCInfo(lcEngine).noquote() << QStringLiteral("[kestro] outTemplate=%1").arg(outputPathTemplate(request));
    qCInfo(lcEngine).noquote() << QStringLiteral("[kestro] downloadsDir exists=%1")
                                      .arg(QFileInfo(folder).isDir() ? QStringLiteral("yes")
                                                                     : QStringLiteral("no"));
}

// Hands the page's information on as the started event. Without it the run
// goes on, only without the event.
void yieldStarted(const PythonObject& ydl, const PythonObject& info, const DownloadEventSink& events) {
    try {
        const PythonObject sanitized = py::call(py::attribute(ydl, "sanitize_info"), {{"", info}});
        events.yield(DownloadStarted{parseMediaInfo(sanitized)});
    } catch (const std::exception&) {
    }
}

// Whether the run's file is on disk, logged with its size.
bool resultFileExists(const QString& finalPath) {
    const QFileInfo file(finalPath);
    const bool exists = !finalPath.isEmpty() && file.exists();
    const qint64 bytes = exists ? file.size() : -1;
    qCInfo(lcEngine).noquote() << QStringLiteral("[kestro] result file path=%1 exists=%2 bytes=%3")
                                      .arg(finalPath, exists ? QStringLiteral("yes") : QStringLiteral("no"))
                                      .arg(bytes);
    return exists;
}

// Converts a file whose video the player cannot decode to H.264, saying so
// in the events; a file that needs nothing is left alone.
void transcodeForPlayback(const QUrl& fileURL, const DownloadEventSink& events) {
    if (!needsTranscode(fileURL)) {
        return;
    }
    qCInfo(lcEngine).noquote() << QStringLiteral(
        "[kestro] post-processing: transcoding non-H.264 video to H.264…");
    events.yield(DownloadPostProcessing{QStringLiteral("Transcoding for playback")});
    const bool converted = transcodeToH264(fileURL);
    qCInfo(lcEngine).noquote() << QStringLiteral("[kestro] transcode result: %1")
                                      .arg(converted ? QStringLiteral("ok") : QStringLiteral("failed"));
}

// A callable for the companion module that hands the process group id it is
// called with to `handle`.
PythonObject processGroupCallback(void (*handle)(qint64)) {
    return py::nativeCallable([handle](const QList<PythonObject>& arguments) {
        if (const std::optional<std::int64_t> group =
                arguments.isEmpty() ? std::nullopt : py::asInteger(arguments.first())) {
            handle(*group);
        }
        return py::none();
    });
}

// Gives one YoutubeDL another default output template until the scope ends;
// the interpreter lock is held throughout.
class ScopedOutputTemplate {
public:
    ScopedOutputTemplate(const PythonObject& ydl, const QString& outputTemplate)
        : templates_(py::item(py::attribute(ydl, "params"), "outtmpl").value_or(PythonObject())) {
        if (!templates_) {
            throw std::runtime_error("YoutubeDL has no output templates");
        }
        previous_ = py::item(templates_, "default").value_or(py::none());
        py::setItem(templates_, "default", py::toPython(outputTemplate));
    }
    ~ScopedOutputTemplate() {
        try {
            py::setItem(templates_, "default", previous_);
        } catch (const std::exception&) {
        }
    }
    ScopedOutputTemplate(const ScopedOutputTemplate&) = delete;
    ScopedOutputTemplate& operator=(const ScopedOutputTemplate&) = delete;

private:
    PythonObject templates_;
    PythonObject previous_;
};

}  // namespace

YtDlpService& YtDlpService::shared() {
    static auto* service = new YtDlpService();
    return *service;
}

YtDlpService::YtDlpService()
    : exec_(PythonExecutor::primary()), bundle_(BundleLayout::forRunningExecutable()) {
}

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

void YtDlpService::startBootstrap() {
    if (isBootstrapped()) {
        return;
    }
    PythonHost::prepareEnvironment(bundle_);
    exec_.queue().async([this] {
        try {
            PythonExecutor::withGILThrowing([this] { bootstrap(); });
        } catch (const std::exception&) {
            // ensureBootstrapped() tries again and reports the failure.
        }
    });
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
        routeInterpreterOutput(companion);
        PythonObject ytDlp = py::importModule("yt_dlp");
        py::call(py::attribute(companion, "apply_after_import"));
        // yt-dlp's merges and the transcoder run the same ffmpeg.
        py::call(py::attribute(companion, "use_ffmpeg_resolver"),
                 {{"", py::nativeCallable([](const QList<PythonObject>&) {
                       return py::toPython(FFmpegRunner::program());
                   })}});
        // What yt-dlp starts itself ends when the transcoder's runs do.
        py::call(py::attribute(companion, "use_child_groups"),
                 {{"", processGroupCallback(&FFmpegRunner::adoptGroup)},
                  {"", processGroupCallback(&FFmpegRunner::releaseGroup)}});
        // A user site or the bundle may hold a newer yt-dlp than the system's:
        // say which one runs.
        qCInfo(lcEngine).noquote()
            << QStringLiteral("[kestro] yt-dlp %1")
                   .arg(py::asText(py::call(py::attribute(companion, "yt_dlp_origin"))).value_or(QString()));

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
    PythonExecutor::probe().submit([this] { warmUpProbes(); });
}

void YtDlpService::warmUpProbes() {
    const std::optional<PythonObject> ytDlp = module();
    if (!ytDlp) {
        return;
    }
    try {
        const PythonObject ydl = probeDownloader(*ytDlp, std::nullopt);
        py::call(py::attribute(py::importModule("python_init"), "warm_up"), {{"", ydl}});
    } catch (const std::exception& error) {
        // The first probe then pays for what the warm-up did not do.
        qCInfo(lcEngine).noquote()
            << QStringLiteral("[kestro] extractor warm-up failed: %1").arg(QString::fromUtf8(error.what()));
    }
}

std::optional<PythonObject> YtDlpService::module() {
    std::lock_guard guard(lock_);
    return ytDlpModule_;
}

QCoro::Task<MediaInfo> YtDlpService::probe(QUrl url, std::optional<QUrl> cookies) {
    auto promise = std::make_shared<QPromise<Outcome<MediaInfo>>>();
    QFuture<Outcome<MediaInfo>> future = promise->future();
    promise->start();
    // The job itself waits for a bootstrap still to come, on the probe
    // queue's thread, so the caller is suspended and never blocked.
    PythonExecutor::probe().queue().async(
        [this, promise, url = std::move(url), cookies = std::move(cookies)] {
            try {
                ensureBootstrapped();
                promise->addResult(PythonExecutor::withGILThrowing([&] { return runProbe(url, cookies); }));
            } catch (...) {
                promise->addResult(std::current_exception());
            }
            promise->finish();
        });
    Outcome<MediaInfo> outcome = co_await future;
    co_return unwrap(std::move(outcome));
}

MediaInfo YtDlpService::runProbe(const QUrl& url, const std::optional<QUrl>& cookies) {
    const std::optional<PythonObject> ytDlp = module();
    if (!ytDlp) {
        throw EngineError::bootstrapFailed(QStringLiteral("yt_dlp not imported"));
    }
    try {
        const PythonObject ydl = probeDownloader(*ytDlp, cookies);
        const PythonObject raw = py::call(
            py::attribute(ydl, "extract_info"),
            {{"", py::toPython(QString::fromUtf8(url.toEncoded()))}, {"download", py::toPython(false)}});
        const PythonObject sanitized = py::call(py::attribute(ydl, "sanitize_info"), {{"", raw}});
        return parseMediaInfo(sanitized);
    } catch (const std::exception& error) {
        throw EngineError::probeFailed(friendlyErrorMessage(error));
    }
}

void YtDlpService::download(const DownloadRequest& request, DownloadEventSink events) {
    // Set before the run can end, so a run that ends at once still finds
    // the handler in place and removes the flag it raises.
    events.setOnTermination([this, id = request.id] { markCancelled(id); });
    if (isBootstrapped()) {
        exec_.submit([this, request, events] {
            performDownload(request, events);
            prepareNextDownloader(request);
        });
        return;
    }
    // A bootstrap still to come runs first on the same queue, not on the
    // caller's thread.
    exec_.queue().async([this, request, events] {
        try {
            PythonExecutor::withGILThrowing([this] { bootstrap(); });
        } catch (...) {
            events.finish(std::current_exception());
            removeCancellationFlag(request.id);
            return;
        }
        try {
            PythonExecutor::withGIL([&] {
                performDownload(request, events);
                prepareNextDownloader(request);
            });
        } catch (const std::exception& error) {
            qCWarning(lcEngine).noquote() << "[kestro] python job failed:" << QString::fromUtf8(error.what());
        }
    });
}

void YtDlpService::performDownload(const DownloadRequest& request, const DownloadEventSink& events) {
    const std::optional<PythonObject> ytDlp = module();
    if (!ytDlp) {
        events.finish(
            std::make_exception_ptr(EngineError::bootstrapFailed(QStringLiteral("yt_dlp not imported"))));
        return;
    }
    QString finalPath;
    try {
        finalPath = runYtDlp(*ytDlp, request, events);
    } catch (const std::exception& failure) {
        endFailedDownload(request, events, failure);
        return;
    }
    if (!resultFileExists(finalPath)) {
        endWithoutFile(request, events);
        return;
    }
    endWithFile(request, events, QUrl::fromLocalFile(finalPath));
}

QString YtDlpService::runYtDlp(const PythonObject& ytDlp, const DownloadRequest& request,
                               const DownloadEventSink& events) {
    const QString pageAddress = QString::fromUtf8(request.url.toEncoded());
    const auto path = std::make_shared<DownloadPathBox>();
    const PythonObject options = makeDownloadOptions(
        request, makeProgressHook(*this, request.id, events, path), makePostprocessorHook(events, path));
    logDownloadStart(request, pageAddress);

    const std::optional<PythonObject> prepared = preparedDownloader_.take(request, options);
    const PythonObject ydl = prepared ? *prepared : makeDownloadYoutubeDL(ytDlp, options);
    qCInfo(lcEngine).noquote() << QStringLiteral("[kestro] YoutubeDL constructed; extract_info…");

    const PythonObject raw = py::call(py::attribute(ydl, "extract_info"),
                                      {{"", py::toPython(pageAddress)}, {"download", py::toPython(false)}});
    qCInfo(lcEngine).noquote() << QStringLiteral("[kestro] extract_info returned: %1")
                                      .arg(py::str(raw) == u"None" ? QStringLiteral("None")
                                                                   : QStringLiteral("ok"));
    yieldStarted(ydl, raw, events);

    // The file's name is settled before anything is written, so yt-dlp,
    // its merge, the transcode and the library all see one path.
    const std::optional<QString> title = py::textAt(raw, "title");
    const QString runTemplate =
        outputTemplateForRun(outputPathTemplate(request), title.value_or(QString()),
                             [&](const QString& candidate) { return preparedPath(ydl, raw, candidate); });
    const ScopedOutputTemplate scopedTemplate(ydl, runTemplate);
    if (request.onFileNamed) {
        // The caller notes the file before it can exist, so that no moment
        // between its final rename and the events reaching the caller can
        // lose it.
        request.onFileNamed(QUrl::fromLocalFile(preparedPath(ydl, raw, runTemplate)),
                            title.value_or(QStringLiteral("Untitled")));
    }

    qCInfo(lcEngine).noquote() << QStringLiteral("[kestro] ydl.download() starting…");
    py::call(py::attribute(ydl, "download"), {{"", py::newList({py::toPython(pageAddress)})}});

    const std::optional<QString> reported = path->value();
    qCInfo(lcEngine).noquote() << QStringLiteral("[kestro] ydl.download() returned. finalPath=%1")
                                      .arg(reported.value_or(QStringLiteral("<nil>")));
    if (reported) {
        return *reported;
    }
    return py::asText(py::call(py::attribute(ydl, "prepare_filename"), {{"", raw}})).value_or(QString());
}

void YtDlpService::endWithFile(const DownloadRequest& request, const DownloadEventSink& events,
                               const QUrl& fileURL) {
    // From here on the file is complete on disk, whatever happens to the run.
    events.yield(DownloadFileWritten{fileURL});
    transcodeForPlayback(fileURL, events);
    events.yield(DownloadFinished{fileURL});
    events.finish();
    removeCancellationFlag(request.id);
}

void YtDlpService::prepareNextDownloader(const DownloadRequest& finished) {
    if (const std::optional<PythonObject> ytDlp = module()) {
        preparedDownloader_.prepare(*ytDlp, finished);
    }
}

void YtDlpService::endWithoutFile(const DownloadRequest& request, const DownloadEventSink& events) {
    qCWarning(lcEngine).noquote() << QStringLiteral("[kestro] download FAILED: the file was not written");
    if (cancellationFlag(request.id).value_or(false)) {
        events.finish(std::make_exception_ptr(DownloadCancelledError()));
    } else {
        events.finish(
            std::make_exception_ptr(EngineError::downloadFailed(QStringLiteral("the file was not written"))));
    }
    removeCancellationFlag(request.id);
}

void YtDlpService::endFailedDownload(const DownloadRequest& request, const DownloadEventSink& events,
                                     const std::exception& failure) {
    qCWarning(lcEngine).noquote()
        << QStringLiteral("[kestro] download FAILED: %1").arg(QString::fromUtf8(failure.what()));
    if (cancellationFlag(request.id).value_or(false)) {
        events.finish(std::make_exception_ptr(DownloadCancelledError()));
    } else if (isDRMError(failure)) {
        events.finish(std::make_exception_ptr(EngineError::drmProtected()));
    } else {
        events.finish(std::make_exception_ptr(EngineError::downloadFailed(friendlyErrorMessage(failure))));
    }
    removeCancellationFlag(request.id);
}

PythonObject YtDlpService::probeDownloader(const PythonObject& ytDlp, const std::optional<QUrl>& cookies) {
    if (!cookies && sharedProbeDownloader_) {
        try {
            py::call(py::attribute(py::attribute(sharedProbeDownloader_, "cookiejar"), "clear"));
            return sharedProbeDownloader_;
        } catch (const std::exception&) {
            sharedProbeDownloader_ = PythonObject();  // another yt-dlp: make a fresh one
        }
    }

    const PythonObject options = py::newDictionary();
    py::setItem(options, "quiet", py::toPython(true));
    py::setItem(options, "no_warnings", py::toPython(true));
    py::setItem(options, "skip_download", py::toPython(true));
    if (cookies) {
        py::setItem(options, "cookiefile", py::toPython(cookies->toLocalFile()));
    }
    PythonObject ydl = py::call(py::attribute(ytDlp, "YoutubeDL"), {{"", options}});
    if (!cookies) {
        sharedProbeDownloader_ = ydl;
    }
    return ydl;
}

void YtDlpService::markCancelled(const QUuid& id) {
    std::lock_guard guard(lock_);
    cancellationFlags_.insert(id, true);
}

void YtDlpService::stopConversions() {
    FFmpegRunner::stopAll();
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
