#pragma once

#include "engine/DownloadEvent.h"
#include "engine/DownloadEventStream.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <exception>
#include <functional>
#include <optional>

namespace kestro::test {

// Everything one download run reported, in order, and how it ended.
struct DownloadRun {
    QList<DownloadEvent> events;
    std::exception_ptr error;

    template <typename Event>
    QList<Event> all() const {
        QList<Event> found;
        for (const DownloadEvent& event : events) {
            if (const auto* match = std::get_if<Event>(&event)) {
                found.append(*match);
            }
        }
        return found;
    }

    QStringList stages() const {
        QStringList stages;
        for (const auto& stage : all<DownloadPostProcessing>()) {
            stages << stage.stage;
        }
        return stages;
    }

    std::optional<QUrl> finishedFile() const {
        const auto finished = all<DownloadFinished>();
        return finished.isEmpty() ? std::nullopt : std::optional<QUrl>(finished.last().fileURL);
    }

    template <typename Error>
    std::optional<Error> errorAs() const {
        if (!error) {
            return std::nullopt;
        }
        try {
            std::rethrow_exception(error);
        } catch (const Error& match) {
            return match;
        } catch (...) {
            return std::nullopt;
        }
    }
};

// Reads a stream to its end; `onEvent` may act on each event as it comes
// and return false to stop reading (giving the stream up).
inline QCoro::Task<DownloadRun> consume(DownloadEventStream stream,
                                        std::function<bool(const DownloadEvent&)> onEvent = {}) {
    DownloadRun run;
    try {
        while (std::optional<DownloadEvent> event = co_await stream.next()) {
            run.events.append(*event);
            if (onEvent && !onEvent(*event)) {
                co_return run;
            }
        }
    } catch (...) {
        run.error = std::current_exception();
    }
    co_return run;
}

}  // namespace kestro::test
