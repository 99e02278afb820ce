#pragma once

#include "engine/python/PythonObject.h"

namespace kestro {

// The YoutubeDL a download runs on, made from the run's options (`ytDlp` is
// the imported yt_dlp module). Its verbose header, the versions of Python,
// yt-dlp and the programs it runs and the options, is written only where it
// is read: while yt-dlp's logging category shows debug messages. Call with
// the interpreter lock held; throws what the construction raises.
PythonObject makeDownloadYoutubeDL(const PythonObject& ytDlp, const PythonObject& options);

}  // namespace kestro
