#include "tests/support/ScopedTmpfs.h"

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <QFile>
#include <cerrno>

namespace kestro::test {

ScopedTmpfs::ScopedTmpfs(const QString& folder, qint64 kilobytes) : folder_(QFile::encodeName(folder)) {
    const QByteArray options = QByteArrayLiteral("size=") + QByteArray::number(kilobytes) + 'k';
    mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    error_ = mounted_ ? 0 : errno;
}

ScopedTmpfs::~ScopedTmpfs() {
    if (mounted_) {
        ::umount2(folder_.constData(), MNT_DETACH);
    }
}

QString ScopedTmpfs::why() const {
    return qt_error_string(error_);
}

qint64 ScopedTmpfs::freeBytes() const {
    struct statvfs status {};
    return ::statvfs(folder_.constData(), &status) == 0
               ? static_cast<qint64>(status.f_bavail) * static_cast<qint64>(status.f_frsize)
               : -1;
}

bool ScopedTmpfs::setReadOnly(bool readOnly) const {
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    return ::mount(nullptr, folder_.constData(), nullptr, flags, nullptr) == 0;
}

}  // namespace kestro::test
