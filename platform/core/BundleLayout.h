#pragma once

#include <QString>

namespace kestro {

// Where Kestro's bundle lives and what it may hold. Installed, the bundle is
// <prefix>/share/kestro beside <prefix>/bin/kestro; the build tree stages the
// same layout, so every program in bin/ finds it the same way.
//
//   share/kestro/python_init.py   companion start-up module
//   share/kestro/yt-dlp/          optional newer yt-dlp (wins over the system one)
//   share/kestro/cacert.pem       optional certificate bundle
//   share/kestro/python/          optional interpreter home (absent: the system one)
//   share/kestro/bin/ffmpeg       optional ffmpeg for yt-dlp (absent: the one on PATH)
class BundleLayout {
public:
    explicit BundleLayout(const QString& root);

    // The bundle next to the running executable.
    static BundleLayout forRunningExecutable();

    const QString& root() const { return root_; }
    QString resourcesDir() const { return root_; }
    QString ytDlpDir() const;
    QString certificateFile() const;
    // Where a bundled ffmpeg sits (FFmpegRunner::program() decides whether
    // it is there).
    QString ffmpegProgram() const;

    // The bundled interpreter's home, and the standard-library folders inside
    // it for the Python version Kestro was built against.
    QString pythonHome() const;
    QString pythonStandardLibrary() const;
    QString pythonDynamicModules() const;

private:
    QString root_;
};

}  // namespace kestro
