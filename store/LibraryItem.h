#pragma once

#include "platform/persistence/PersistentModel.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <cstdint>
#include <optional>

namespace kestro {

// One saved media file in the library. Every write notifies observers
// through attributeChanged, with the attribute's position (Attribute).
class LibraryItem : public PersistentModel {
    Q_OBJECT

public:
    // The attributes in schema order; the names are the stored names.
    enum Attribute {
        idAttribute,
        sourceURLAttribute,
        titleAttribute,
        uploaderAttribute,
        durationSecondsAttribute,
        thumbnailFileURLAttribute,
        localFileURLAttribute,
        formatLabelAttribute,
        fileSizeBytesAttribute,
        stateRawAttribute,
        failureReasonAttribute,
        createdAtAttribute,
        completedAtAttribute,
        cookieHostAttribute,
    };

    // A new record, in no store until a context inserts it; the optional
    // attributes start absent.
    LibraryItem(const QUuid& id, const QUrl& sourceURL, const QString& title, const QString& formatLabel,
                std::int64_t fileSizeBytes, const QString& stateRaw, const QDateTime& createdAt);

    // The table's name in library files: the name this record had when
    // the first libraries were written. Never changes.
    static inline const QString kStoredEntityName = QStringLiteral("DownloadItem");

    // `id` is unique: inserting an item with a stored item's id replaces it.
    static const EntityDescription& entityDescription();

    QUuid id() const { return value(idAttribute).toUuid(); }
    QUrl sourceURL() const { return value(sourceURLAttribute).toUrl(); }
    QString title() const { return value(titleAttribute).toString(); }
    std::optional<QString> uploader() const { return optionalValue<QString>(uploaderAttribute); }
    std::optional<double> durationSeconds() const { return optionalValue<double>(durationSecondsAttribute); }
    std::optional<QUrl> thumbnailFileURL() const { return optionalValue<QUrl>(thumbnailFileURLAttribute); }
    std::optional<QUrl> localFileURL() const { return optionalValue<QUrl>(localFileURLAttribute); }
    QString formatLabel() const { return value(formatLabelAttribute).toString(); }
    std::int64_t fileSizeBytes() const { return value(fileSizeBytesAttribute).toLongLong(); }
    QString stateRaw() const { return value(stateRawAttribute).toString(); }
    std::optional<QString> failureReason() const { return optionalValue<QString>(failureReasonAttribute); }
    QDateTime createdAt() const { return value(createdAtAttribute).toDateTime(); }
    std::optional<QDateTime> completedAt() const { return optionalValue<QDateTime>(completedAtAttribute); }
    std::optional<QString> cookieHost() const { return optionalValue<QString>(cookieHostAttribute); }

    void setId(const QUuid& id) { setValue(idAttribute, id); }
    void setSourceURL(const QUrl& url) { setValue(sourceURLAttribute, url); }
    void setTitle(const QString& title) { setValue(titleAttribute, title); }
    void setUploader(const std::optional<QString>& uploader) {
        setOptionalValue(uploaderAttribute, uploader);
    }
    void setDurationSeconds(std::optional<double> seconds) {
        setOptionalValue(durationSecondsAttribute, seconds);
    }
    void setThumbnailFileURL(const std::optional<QUrl>& url) {
        setOptionalValue(thumbnailFileURLAttribute, url);
    }
    void setLocalFileURL(const std::optional<QUrl>& url) { setOptionalValue(localFileURLAttribute, url); }
    void setFormatLabel(const QString& label) { setValue(formatLabelAttribute, label); }
    void setFileSizeBytes(std::int64_t bytes) {
        setValue(fileSizeBytesAttribute, QVariant::fromValue<qint64>(bytes));
    }
    void setStateRaw(const QString& state) { setValue(stateRawAttribute, state); }
    void setFailureReason(const std::optional<QString>& reason) {
        setOptionalValue(failureReasonAttribute, reason);
    }
    void setCreatedAt(const QDateTime& date) { setValue(createdAtAttribute, date); }
    void setCompletedAt(const std::optional<QDateTime>& date) {
        setOptionalValue(completedAtAttribute, date);
    }
    void setCookieHost(const std::optional<QString>& host) { setOptionalValue(cookieHostAttribute, host); }

private:
    LibraryItem();
};

}  // namespace kestro
