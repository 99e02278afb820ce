#pragma once

#include <QLoggingCategory>

// The engine's and the transcoder's diagnostics. Lines begin with "[kestro] "
// for Kestro's own steps and "[ffmpeg] " for FFmpeg's failures.
Q_DECLARE_LOGGING_CATEGORY(lcEngine)

// What yt-dlp and the embedded interpreter print (the verbose header,
// progress lines, tracebacks), one message a line, at debug level: shown
// with QT_LOGGING_RULES="kestro.ytdlp.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcYtDlp)
