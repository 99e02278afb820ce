#pragma once

#include <QString>

namespace kestro::test {

// Debian's interpreter, the one with yt-dlp (the python3 first on PATH may
// be another).
QString systemPython();

// A file of tests/support in the source tree.
QString supportFile(const QString& name);

// Points HOME and the XDG data, config, cache, state and runtime folders at `home`
// (a temporary folder), so that nothing a test runs reads or writes the
// user's own files, library, settings, caches or running Kestro. Call first
// in a test program's main, before any Qt or Python object exists.
void pointUserFoldersAt(const QString& home);

}  // namespace kestro::test
