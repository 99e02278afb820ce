#include "store/PendingRecords.h"

#include "store/LibraryLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace kestro {

namespace {

const QString kExtension = QStringLiteral(".json");

std::optional<PendingRecord> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return PendingRecord::fromJson(file.readAll());
}

}  // namespace

QString PendingRecords::defaultFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    const QString application = QCoreApplication::applicationName();
    if (!application.isEmpty()) {
        state += QLatin1Char('/') + application;
    }
    return state + QStringLiteral("/pending-records");
}

PendingRecords::PendingRecords(QString folder) : folder_(std::move(folder)) {
}

QString PendingRecords::fileOf(const QUuid& downloadID) const {
    return folder_ + QLatin1Char('/') + downloadID.toString(QUuid::WithoutBraces) + kExtension;
}

bool PendingRecords::write(const PendingRecord& record) const {
    if (!QDir().mkpath(folder_)) {
        qCWarning(lcLibrary).noquote()
            << QStringLiteral("[kestro] pending records: cannot create %1").arg(folder_);
        return false;
    }
    QSaveFile file(fileOf(record.downloadID));
    const QByteArray json = record.toJson();
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        qCWarning(lcLibrary).noquote() << QStringLiteral("[kestro] pending records: cannot write %1: %2")
                                              .arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

std::optional<PendingRecord> PendingRecords::read(const QUuid& downloadID) const {
    std::optional<PendingRecord> record = readFile(fileOf(downloadID));
    if (record && record->downloadID != downloadID) {
        return std::nullopt;
    }
    return record;
}

void PendingRecords::remove(const QUuid& downloadID) const {
    const QString path = fileOf(downloadID);
    if (!QFile::remove(path) && QFileInfo::exists(path)) {
        qCWarning(lcLibrary).noquote()
            << QStringLiteral("[kestro] pending records: cannot remove %1").arg(path);
    }
}

QList<PendingRecord> PendingRecords::all() const {
    QList<PendingRecord> records;
    const QFileInfoList files =
        QDir(folder_).entryInfoList({QStringLiteral("*") + kExtension}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        std::optional<PendingRecord> record = readFile(file.filePath());
        if (!record || file.fileName() != record->downloadID.toString(QUuid::WithoutBraces) + kExtension) {
            qCWarning(lcLibrary).noquote()
                << QStringLiteral("[kestro] pending records: %1 holds no record; left as it is")
                       .arg(file.filePath());
            continue;
        }
        records.append(std::move(*record));
    }
    std::stable_sort(records.begin(), records.end(), [](const PendingRecord& a, const PendingRecord& b) {
        return a.writtenAt < b.writtenAt;
    });
    return records;
}

}  // namespace kestro
