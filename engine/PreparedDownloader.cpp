#include "engine/PreparedDownloader.h"

#include "engine/DownloadOptions.h"
#include "engine/DownloadYoutubeDL.h"
#include "engine/EngineLog.h"
#include "engine/python/PythonApi.h"

#include <tuple>
#include <utility>

namespace kestro {

namespace {

// The options' hook lists and the YoutubeDL method that adds one hook of
// each, in the order the construction adds them.
struct HookKind {
    const char* option;
    const char* adder;
};
constexpr HookKind kHookKinds[] = {{"progress_hooks", "add_progress_hook"},
                                   {"postprocessor_hooks", "add_postprocessor_hook"}};

// Whether two requests make the same options: everything but the download's
// id, its page and the caller's file-name callback.
bool asksForSameOptions(const DownloadRequest& first, const DownloadRequest& second) {
    const auto options = [](const DownloadRequest& request) {
        return std::tie(request.formatID, request.cookiesFile, request.outputTemplate,
                        request.downloadsDirectory, request.writeSubtitles, request.subtitleLanguages,
                        request.extractAudio, request.audioFormat);
    };
    return options(first) == options(second);
}

}  // namespace

void PreparedDownloader::prepare(const PythonObject& ytDlp, const DownloadRequest& finished) {
    preparedFor_.reset();
    ydl_ = PythonObject();
    if (finished.cookiesFile || lcYtDlp().isDebugEnabled()) {
        return;
    }
    try {
        const PythonObject options = makeDownloadOptions(finished, py::none(), py::none());
        for (const HookKind& kind : kHookKinds) {
            py::call(py::attribute(options, "pop"), {{"", py::toPython(QString::fromLatin1(kind.option))}});
        }
        ydl_ = makeDownloadYoutubeDL(ytDlp, options);
        preparedFor_ = finished;
        // Only the options are compared; the finished run's callback goes.
        preparedFor_->onFileNamed = nullptr;
    } catch (const std::exception&) {
        ydl_ = PythonObject();
    }
}

std::optional<PythonObject> PreparedDownloader::take(const DownloadRequest& request,
                                                     const PythonObject& options) {
    const std::optional<DownloadRequest> preparedFor = std::exchange(preparedFor_, std::nullopt);
    const PythonObject ydl = std::exchange(ydl_, PythonObject());
    if (!preparedFor || !ydl || !asksForSameOptions(*preparedFor, request) || lcYtDlp().isDebugEnabled()) {
        return std::nullopt;
    }
    try {
        const PythonObject params = py::attribute(ydl, "params");
        for (const HookKind& kind : kHookKinds) {
            const PythonObject hooks = py::item(options, kind.option).value_or(py::newList({}));
            py::setItem(params, kind.option, hooks);
            for (const PythonObject& hook : py::elements(hooks).value_or(QList<PythonObject>())) {
                py::call(py::attribute(ydl, kind.adder), {{"", hook}});
            }
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return ydl;
}

}  // namespace kestro
