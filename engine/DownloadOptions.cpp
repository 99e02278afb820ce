#include "engine/DownloadOptions.h"

#include "engine/python/PythonApi.h"

namespace kestro {

QString playableFormatSelector(const QString& selector) {
    if (selector.contains(QStringLiteral("bestaudio")) && !selector.contains(QStringLiteral("bestvideo"))) {
        return selector;
    }
    if (selector == u"best") {
        return QStringLiteral(
            "bestvideo[vcodec~='^(avc1|h264)']+bestaudio[ext=m4a]/bestvideo*+bestaudio/best");
    }
    if (selector.contains(QStringLiteral("bestvideo[height<="))) {
        const qsizetype open = selector.indexOf(u'<');
        const qsizetype close = open >= 0 ? selector.indexOf(u']', open) : -1;
        if (open < 0 || close < 0) {
            return selector;
        }
        const QString bound = selector.mid(open, close - open);
        return QStringLiteral("bestvideo[vcodec~='^(avc1|h264)'][height") + bound +
               QStringLiteral("]+bestaudio[ext=m4a]") + QStringLiteral("/bestvideo*[height") + bound +
               QStringLiteral("]+bestaudio") + QStringLiteral("/best[height") + bound + u']' +
               QStringLiteral("/best");
    }
    return selector;
}

QString outputFolder(const DownloadRequest& request) {
    return request.downloadsDirectory.toLocalFile();
}

QString outputPathTemplate(const DownloadRequest& request) {
    QString folder = outputFolder(request);
    if (!folder.endsWith(u'/')) {
        folder += u'/';
    }
    return folder + request.outputTemplate;
}

PythonObject makeDownloadOptions(const DownloadRequest& request, const PythonObject& progressHook,
                                 const PythonObject& postprocessorHook) {
    const QString folder = outputFolder(request);
    PythonObject options = py::newDictionary();
    py::setItem(options, "outtmpl", py::toPython(outputPathTemplate(request)));

    const PythonObject paths = py::newDictionary();
    py::setItem(paths, "home", py::toPython(folder));
    py::setItem(paths, "temp", py::toPython(folder));
    py::setItem(options, "paths", paths);

    py::setItem(options, "format", py::toPython(playableFormatSelector(request.formatID)));
    py::setItem(options, "merge_output_format", py::toPython(QStringLiteral("mp4")));
    py::setItem(options, "progress_hooks", py::newList({progressHook}));
    py::setItem(options, "postprocessor_hooks", py::newList({postprocessorHook}));
    py::setItem(options, "noplaylist", py::toPython(true));
    py::setItem(options, "writesubtitles", py::toPython(request.writeSubtitles));

    QList<PythonObject> languages;
    for (const QString& language : request.subtitleLanguages) {
        languages.append(py::toPython(language));
    }
    py::setItem(options, "subtitleslangs", py::newList(languages));
    py::setItem(options, "embedsubtitles", py::toPython(request.writeSubtitles));
    py::setItem(options, "writethumbnail", py::toPython(true));
    py::setItem(options, "quiet", py::toPython(false));
    py::setItem(options, "no_warnings", py::toPython(false));
    py::setItem(options, "verbose", py::toPython(true));
    py::setItem(options, "overwrites", py::toPython(true));
    py::setItem(options, "ffmpeg_location", py::toPython(QStringLiteral("__kestro_ffmpeg__")));

    if (request.cookiesFile) {
        py::setItem(options, "cookiefile", py::toPython(request.cookiesFile->toLocalFile()));
    }
    if (request.extractAudio) {
        const PythonObject extractAudio = py::newDictionary();
        py::setItem(extractAudio, "key", py::toPython(QStringLiteral("FFmpegExtractAudio")));
        py::setItem(extractAudio, "preferredcodec", py::toPython(request.audioFormat));
        py::setItem(extractAudio, "preferredquality", py::toPython(QStringLiteral("192")));
        py::setItem(options, "postprocessors", py::newList({extractAudio}));
    }
    return options;
}

}  // namespace kestro
