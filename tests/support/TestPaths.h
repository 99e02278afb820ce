#pragma once

#include <QString>

namespace kestro::test {

// Debian's interpreter, the one with yt-dlp (the python3 first on PATH may
// be another).
QString systemPython();

// A file of tests/support in the source tree.
QString supportFile(const QString& name);

}  // namespace kestro::test
