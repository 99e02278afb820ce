#pragma once

#include "tests/support/TestPaths.h"

#include <QTemporaryDir>

namespace kestro::bench {

// HOME and the XDG folders in a temporary folder for the benchmark's whole
// run, so that nothing it downloads, caches or records reaches the user's own
// folders. Make it first thing in main, before any Qt object.
class BenchHome {
public:
    BenchHome() { test::pointUserFoldersAt(folder_.path()); }

    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

}  // namespace kestro::bench
