#include "store/CookieFileRecord.h"

namespace kestro {

CookieFileRecord::CookieFileRecord() : PersistentModel(entityDescription()) {
}

CookieFileRecord::CookieFileRecord(const QString& host, const QUrl& fileURL, const QDateTime& updatedAt)
    : CookieFileRecord() {
    setHost(host);
    setFileURL(fileURL);
    setUpdatedAt(updatedAt);
}

const EntityDescription& CookieFileRecord::entityDescription() {
    static const EntityDescription entity{
        kStoredEntityName,
        {
            {QStringLiteral("host"), AttributeType::text, false, true},
            {QStringLiteral("fileURL"), AttributeType::url},
            {QStringLiteral("updatedAt"), AttributeType::date},
        },
        [] { return std::unique_ptr<PersistentModel>(new CookieFileRecord()); },
    };
    return entity;
}

}  // namespace kestro
