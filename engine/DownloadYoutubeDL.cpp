#include "engine/DownloadYoutubeDL.h"

#include "engine/EngineLog.h"
#include "engine/python/PythonApi.h"

namespace kestro {

PythonObject makeDownloadYoutubeDL(const PythonObject& ytDlp, const PythonObject& options) {
    const PythonObject youtubeDL = py::attribute(ytDlp, "YoutubeDL");
    if (lcYtDlp().isDebugEnabled()) {
        return py::call(youtubeDL, {{"", options}});
    }
    // Everything else the construction does, the extractors included, is the same.
    return py::call(youtubeDL,
                    {{"", options}, {"auto_init", py::toPython(QStringLiteral("no_verbose_header"))}});
}

}  // namespace kestro
