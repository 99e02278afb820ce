#pragma once

#include <QByteArray>
#include <QString>

namespace kestro::test {

// A tmpfs of `kilobytes` over `folder` while it lives, when this process may
// mount one (root, or CAP_SYS_ADMIN); CI's normal user may not, and
// mounted() says so.
class ScopedTmpfs {
public:
    ScopedTmpfs(const QString& folder, qint64 kilobytes);
    ~ScopedTmpfs();
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    // Why the mount was refused.
    QString why() const;

    // The space left on it, or -1.
    qint64 freeBytes() const;
    // Remounts it read-only or writable; false when the kernel refuses (a
    // file open for writing, say).
    bool setReadOnly(bool readOnly) const;

private:
    QByteArray folder_;
    bool mounted_ = false;
    int error_ = 0;
};

}  // namespace kestro::test
