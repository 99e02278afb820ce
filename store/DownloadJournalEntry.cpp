#include "store/DownloadJournalEntry.h"

namespace kestro {

DownloadJournalEntry::DownloadJournalEntry() : PersistentModel(entityDescription()) {
}

DownloadJournalEntry::DownloadJournalEntry(const QUuid& downloadID, const QUrl& sourceURL,
                                           const QString& title, const QString& formatLabel,
                                           const QUrl& localFileURL, const QDateTime& writtenAt)
    : DownloadJournalEntry() {
    setDownloadID(downloadID);
    setSourceURL(sourceURL);
    setTitle(title);
    setFormatLabel(formatLabel);
    setLocalFileURL(localFileURL);
    setWrittenAt(writtenAt);
}

const EntityDescription& DownloadJournalEntry::entityDescription() {
    static const EntityDescription entity{
        kStoredEntityName,
        {
            {QStringLiteral("downloadID"), AttributeType::uuid, false, true},
            {QStringLiteral("sourceURL"), AttributeType::url},
            {QStringLiteral("title"), AttributeType::text},
            {QStringLiteral("formatLabel"), AttributeType::text},
            {QStringLiteral("localFileURL"), AttributeType::url},
            {QStringLiteral("writtenAt"), AttributeType::date},
        },
        [] { return std::unique_ptr<PersistentModel>(new DownloadJournalEntry()); },
        kSinceSchemaVersion,
    };
    return entity;
}

}  // namespace kestro
