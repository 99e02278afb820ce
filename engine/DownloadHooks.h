#pragma once

#include "engine/DownloadEventStream.h"
#include "engine/python/PythonObject.h"

#include <QString>
#include <QUuid>
#include <mutex>
#include <optional>

namespace kestro {

class YtDlpService;

// The final file path of one download run, as yt-dlp's hooks report it.
class DownloadPathBox {
public:
    std::optional<QString> value() const {
        std::lock_guard guard(lock_);
        return value_;
    }
    void setValue(QString path) {
        std::lock_guard guard(lock_);
        value_ = std::move(path);
    }

private:
    mutable std::mutex lock_;
    std::optional<QString> value_;
};

// The two native callables yt-dlp calls during one download run. The
// progress hook reports progress and the downloaded file, and stops the run
// when its cancellation flag is raised; the post-processor hook reports the
// stages and the post-processed file. Make them with the interpreter lock held.
PythonObject makeProgressHook(YtDlpService& service, QUuid id, DownloadEventSink events,
                              std::shared_ptr<DownloadPathBox> path);
PythonObject makePostprocessorHook(DownloadEventSink events, std::shared_ptr<DownloadPathBox> path);

}  // namespace kestro
