#pragma once

#include "platform/persistence/PersistentModel.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QUuid>

namespace kestro {

// A downloaded file that is on disk but not yet in the library, as earlier
// versions noted it in the library's own file. Nothing writes one now (the
// journal is PendingRecords, outside the library, which a library that
// cannot be written does not take down with it); an entry an earlier version
// left behind is recorded at the next start and removed in the same save
// (DownloadStorage::recordJournaledDownloads).
class DownloadJournalEntry : public PersistentModel {
    Q_OBJECT

public:
    // The attributes in schema order; the names are the stored names.
    enum Attribute {
        downloadIDAttribute,
        sourceURLAttribute,
        titleAttribute,
        formatLabelAttribute,
        localFileURLAttribute,
        writtenAtAttribute,
    };

    DownloadJournalEntry(const QUuid& downloadID, const QUrl& sourceURL, const QString& title,
                         const QString& formatLabel, const QUrl& localFileURL, const QDateTime& writtenAt);

    static inline const QString kStoredEntityName = QStringLiteral("DownloadJournal");
    // The library layout that brought the journal.
    static constexpr int kSinceSchemaVersion = 2;

    // `downloadID` (the download's identifier) is unique: one entry per download.
    static const EntityDescription& entityDescription();

    QUuid downloadID() const { return value(downloadIDAttribute).toUuid(); }
    QUrl sourceURL() const { return value(sourceURLAttribute).toUrl(); }
    QString title() const { return value(titleAttribute).toString(); }
    QString formatLabel() const { return value(formatLabelAttribute).toString(); }
    QUrl localFileURL() const { return value(localFileURLAttribute).toUrl(); }
    QDateTime writtenAt() const { return value(writtenAtAttribute).toDateTime(); }

    void setDownloadID(const QUuid& id) { setValue(downloadIDAttribute, id); }
    void setSourceURL(const QUrl& url) { setValue(sourceURLAttribute, url); }
    void setTitle(const QString& title) { setValue(titleAttribute, title); }
    void setFormatLabel(const QString& label) { setValue(formatLabelAttribute, label); }
    void setLocalFileURL(const QUrl& url) { setValue(localFileURLAttribute, url); }
    void setWrittenAt(const QDateTime& date) { setValue(writtenAtAttribute, date); }

private:
    DownloadJournalEntry();
};

}  // namespace kestro
