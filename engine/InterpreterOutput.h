#pragma once

#include "engine/python/PythonObject.h"

namespace kestro {

// Hands the companion module two native line writers, so that what the
// interpreter and yt-dlp print reaches the lcYtDlp logging category and the
// companion's own "[kestro] " lines reach lcEngine, never the terminal.
// Call with the interpreter lock held, before yt-dlp is imported.
void routeInterpreterOutput(const PythonObject& companion);

}  // namespace kestro
