// Starts the engine from the bundle beside this program and prints which
// yt-dlp it imported, as "origin=<version> from <folder>". Run by the start-up
// tests in a process of their own, with a home of their making.

#include "engine/YtDlpService.h"
#include "engine/python/PythonApi.h"
#include "engine/python/PythonExecutor.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        kestro::YtDlpService::shared().ensureBootstrapped();
        const QString origin = kestro::PythonExecutor::withGILThrowing([] {
            return kestro::py::asText(kestro::py::call(kestro::py::attribute(
                                          kestro::py::importModule("python_init"), "yt_dlp_origin")))
                .value_or(QString());
        });
        std::printf("origin=%s\n", qUtf8Printable(origin));
    } catch (const std::exception& error) {
        std::printf("error=%s\n", error.what());
        return 1;
    }
    // The extractor warm-up that follows the start-up ends before the process does.
    kestro::PythonExecutor::probe().queue().sync([] {});
    return 0;
}
