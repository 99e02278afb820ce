#pragma once

#include "bench/BenchClock.h"

#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <cstdio>
#include <optional>
#include <vector>

namespace kestro::bench {

// The wall time of `runs` fresh `yt-dlp -J <page>` processes, one after the
// other, in milliseconds; nothing when one of them fails (its output is
// printed).
inline std::optional<std::vector<double>> timeFreshYtDlpProbes(const QUrl& page, int runs) {
    std::vector<double> walls;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        const auto start = Clock::now();
        process.start(QStringLiteral("/usr/bin/yt-dlp"), {QStringLiteral("-J"), page.toString()});
        process.waitForFinished(120000);
        walls.push_back(millisecondsSince(start));
        if (process.exitCode() != 0) {
            std::fprintf(stderr, "yt-dlp -J failed: %s\n", process.readAll().right(2000).constData());
            return std::nullopt;
        }
    }
    return walls;
}

}  // namespace kestro::bench
