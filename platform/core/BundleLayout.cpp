#include "platform/core/BundleLayout.h"

#include <QDir>
#include <QFileInfo>

namespace kestro {

namespace {

QString join(const QString& folder, const QString& name) {
    return folder + u'/' + name;
}

}  // namespace

BundleLayout::BundleLayout(const QString& root) : root_(QDir::cleanPath(root)) {
}

BundleLayout BundleLayout::forRunningExecutable() {
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString binDir = QFileInfo(executable).absolutePath();
    return BundleLayout(join(binDir, QStringLiteral("../share/kestro")));
}

QString BundleLayout::ytDlpDir() const {
    return join(root_, QStringLiteral("yt-dlp"));
}

QString BundleLayout::certificateFile() const {
    return join(root_, QStringLiteral("cacert.pem"));
}

QString BundleLayout::ffmpegProgram() const {
    return join(root_, QStringLiteral("bin/ffmpeg"));
}

QString BundleLayout::pythonHome() const {
    return join(root_, QStringLiteral("python"));
}

QString BundleLayout::pythonStandardLibrary() const {
    return join(pythonHome(), QStringLiteral("lib/python" KESTRO_PYTHON_VERSION));
}

QString BundleLayout::pythonDynamicModules() const {
    return join(pythonStandardLibrary(), QStringLiteral("lib-dynload"));
}

}  // namespace kestro
