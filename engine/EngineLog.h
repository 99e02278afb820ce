#pragma once

#include <QLoggingCategory>

// The engine's and the transcoder's diagnostics. Lines begin with "[kestro] "
// for Kestro's own steps and "[ffmpeg] " for FFmpeg's failures.
Q_DECLARE_LOGGING_CATEGORY(lcEngine)
