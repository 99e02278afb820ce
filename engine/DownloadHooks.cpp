#include "engine/DownloadHooks.h"

#include "engine/YtDlpService.h"
#include "engine/python/PythonApi.h"

#include <stdexcept>

namespace kestro {

namespace {

// The text of yt-dlp's own DownloadError("Cancelled"), which is what the run
// fails with when the hook stops it.
QString cancellationText() {
    try {
        const PythonObject downloadError = py::attribute(py::importModule("yt_dlp.utils"), "DownloadError");
        return py::str(py::call(downloadError, {{"", py::toPython(QStringLiteral("Cancelled"))}}));
    } catch (const std::exception&) {
        return QStringLiteral("Cancelled");
    }
}

}  // namespace

PythonObject makeProgressHook(YtDlpService& service, QUuid id, DownloadEventSink events,
                              std::shared_ptr<DownloadPathBox> path) {
    return py::nativeCallable([&service, id, events = std::move(events),
                               path = std::move(path)](const QList<PythonObject>& arguments) {
        if (arguments.isEmpty()) {
            return py::none();
        }
        const PythonObject& status = arguments.first();
        const QString kind = py::textAt(status, "status").value_or(QString());
        if (kind == u"downloading") {
            std::optional<std::int64_t> total = py::integerAt(status, "total_bytes");
            if (!total) {
                total = py::integerAt(status, "total_bytes_estimate");
            }
            events.yield(DownloadProgress{
                .bytesDone = py::integerAt(status, "downloaded_bytes").value_or(0),
                .bytesTotal = total,
                .speed = py::floatAt(status, "speed"),
                .eta = py::floatAt(status, "eta"),
                .fragmentIndex = py::integerAt(status, "fragment_index"),
                .fragmentCount = py::integerAt(status, "fragment_count"),
            });
        } else if (kind == u"finished") {
            if (std::optional<QString> filename = py::textAt(status, "filename")) {
                path->setValue(std::move(*filename));
            }
        }

        if (service.cancellationFlag(id).value_or(false)) {
            throw std::runtime_error(cancellationText().toStdString());
        }
        return py::none();
    });
}

PythonObject makePostprocessorHook(DownloadEventSink events, std::shared_ptr<DownloadPathBox> path) {
    return py::nativeCallable(
        [events = std::move(events), path = std::move(path)](const QList<PythonObject>& arguments) {
            if (arguments.isEmpty()) {
                return py::none();
            }
            const PythonObject& status = arguments.first();
            const QString kind = py::textAt(status, "status").value_or(QString());
            if (kind == u"started") {
                events.yield(DownloadPostProcessing{
                    py::textAt(status, "postprocessor").value_or(QStringLiteral("processing"))});
            } else if (kind == u"finished") {
                if (const std::optional<PythonObject> info = py::item(status, "info_dict")) {
                    if (std::optional<QString> filepath = py::textAt(*info, "filepath")) {
                        path->setValue(std::move(*filepath));
                    }
                }
            }
            return py::none();
        });
}

}  // namespace kestro
