#include "store/PendingRecord.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kestro {

namespace {

const QString kDownloadID = QStringLiteral("downloadID");
const QString kSourceURL = QStringLiteral("sourceURL");
const QString kTitle = QStringLiteral("title");
const QString kFormatLabel = QStringLiteral("formatLabel");
const QString kLocalFile = QStringLiteral("localFile");
const QString kWrittenAt = QStringLiteral("writtenAt");

}  // namespace

QByteArray PendingRecord::toJson() const {
    const QJsonObject object{
        {kDownloadID, downloadID.toString(QUuid::WithoutBraces)},
        {kSourceURL, QString::fromUtf8(sourceURL.toEncoded())},
        {kTitle, title},
        {kFormatLabel, formatLabel},
        {kLocalFile, localFile.toLocalFile()},
        {kWrittenAt, writtenAt.toUTC().toString(Qt::ISODateWithMs)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<PendingRecord> PendingRecord::fromJson(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    for (const QString& key : {kDownloadID, kSourceURL, kTitle, kFormatLabel, kLocalFile, kWrittenAt}) {
        if (!object.value(key).isString()) {
            return std::nullopt;
        }
    }
    PendingRecord record{
        QUuid::fromString(object.value(kDownloadID).toString()),
        QUrl::fromEncoded(object.value(kSourceURL).toString().toUtf8()),
        object.value(kTitle).toString(),
        object.value(kFormatLabel).toString(),
        QUrl::fromLocalFile(object.value(kLocalFile).toString()),
        QDateTime::fromString(object.value(kWrittenAt).toString(), Qt::ISODateWithMs),
    };
    if (record.downloadID.isNull() || object.value(kLocalFile).toString().isEmpty()) {
        return std::nullopt;
    }
    return record;
}

bool PendingRecord::describesSameFile(const PendingRecord& other) const {
    return downloadID == other.downloadID && sourceURL == other.sourceURL && title == other.title &&
           formatLabel == other.formatLabel && localFile == other.localFile;
}

}  // namespace kestro
