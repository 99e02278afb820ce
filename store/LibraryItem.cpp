#include "store/LibraryItem.h"

namespace kestro {

LibraryItem::LibraryItem() : PersistentModel(entityDescription()) {
}

LibraryItem::LibraryItem(const QUuid& id, const QUrl& sourceURL, const QString& title,
                         const QString& formatLabel, std::int64_t fileSizeBytes, const QString& stateRaw,
                         const QDateTime& createdAt)
    : LibraryItem() {
    setId(id);
    setSourceURL(sourceURL);
    setTitle(title);
    setFormatLabel(formatLabel);
    setFileSizeBytes(fileSizeBytes);
    setStateRaw(stateRaw);
    setCreatedAt(createdAt);
}

const EntityDescription& LibraryItem::entityDescription() {
    static const EntityDescription entity{
        kStoredEntityName,
        {
            {QStringLiteral("id"), AttributeType::uuid, false, true},
            {QStringLiteral("sourceURL"), AttributeType::url},
            {QStringLiteral("title"), AttributeType::text},
            {QStringLiteral("uploader"), AttributeType::text, true},
            {QStringLiteral("durationSeconds"), AttributeType::real, true},
            {QStringLiteral("thumbnailFileURL"), AttributeType::url, true},
            {QStringLiteral("localFileURL"), AttributeType::url, true},
            {QStringLiteral("formatLabel"), AttributeType::text},
            {QStringLiteral("fileSizeBytes"), AttributeType::integer},
            {QStringLiteral("stateRaw"), AttributeType::text},
            {QStringLiteral("failureReason"), AttributeType::text, true},
            {QStringLiteral("createdAt"), AttributeType::date},
            {QStringLiteral("completedAt"), AttributeType::date, true},
            {QStringLiteral("cookieHost"), AttributeType::text, true},
        },
        [] { return std::unique_ptr<PersistentModel>(new LibraryItem()); },
    };
    return entity;
}

}  // namespace kestro
