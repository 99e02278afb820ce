#include "store/RecordFailure.h"

#include "platform/persistence/PersistenceError.h"

#include <sys/statvfs.h>
#include <QFile>
#include <filesystem>
#include <system_error>

namespace kestro {

namespace {

// SQLite's primary result codes.
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCannotOpen = 14;
constexpr int kSqliteNotADatabase = 26;

RecordFailure::Cause causeOfSqliteCode(int code) {
    switch (code) {
        case kSqliteReadOnly:
            return RecordFailure::Cause::readOnly;
        case kSqliteFull:
            return RecordFailure::Cause::diskFull;
        case kSqliteCorrupt:
        case kSqliteCannotOpen:
        case kSqliteNotADatabase:
            return RecordFailure::Cause::unopenable;
        default:
            return RecordFailure::Cause::other;
    }
}

RecordFailure::Cause causeOfErrno(const std::error_code& code) {
    if (code == std::errc::read_only_file_system || code == std::errc::permission_denied) {
        return RecordFailure::Cause::readOnly;
    }
    if (code == std::errc::no_space_on_device) {
        return RecordFailure::Cause::diskFull;
    }
    return RecordFailure::Cause::other;
}

}  // namespace

RecordFailure RecordFailure::of(const std::exception& error, const QString& folder) {
    RecordFailure failure{Cause::other, QString::fromLocal8Bit(error.what()), {}};
    if (const auto* persistence = dynamic_cast<const PersistenceError*>(&error)) {
        failure = {causeOfSqliteCode(persistence->sqliteCode()), persistence->message(), {}};
    } else if (const auto* fileSystem = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        failure.cause = causeOfErrno(fileSystem->code());
    }
    struct statvfs status {};
    if (!folder.isEmpty() && ::statvfs(QFile::encodeName(folder).constData(), &status) == 0) {
        if ((status.f_flag & ST_RDONLY) != 0) {
            failure.cause = Cause::readOnly;
        } else if (status.f_bavail == 0) {
            failure.cause = Cause::diskFull;
        }
    }
    return failure;
}

bool RecordFailure::isSameFaultAs(const RecordFailure& other) const {
    return cause == other.cause && (cause != Cause::other || detail == other.detail);
}

QString RecordFailure::reason() const {
    switch (cause) {
        case Cause::readOnly:
            return QStringLiteral("the library is read-only");
        case Cause::diskFull:
            return QStringLiteral("the disk is full");
        case Cause::unopenable:
            return QStringLiteral("the library file can't be opened");
        case Cause::other:
            break;
    }
    return detail.isEmpty() ? QStringLiteral("the library can't be written") : detail;
}

}  // namespace kestro
