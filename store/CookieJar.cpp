#include "CookieJar.h"

namespace kestro {

CookieJar::CookieJar() : PersistentModel(entityDescription()) {
}

CookieJar::CookieJar(const QString& host, const QUrl& fileURL, const QDateTime& updatedAt) : CookieJar() {
    setHost(host);
    setFileURL(fileURL);
    setUpdatedAt(updatedAt);
}

const EntityDescription& CookieJar::entityDescription() {
    static const EntityDescription entity{
        QStringLiteral("CookieJar"),
        {
            {QStringLiteral("host"), AttributeType::text, false, true},
            {QStringLiteral("fileURL"), AttributeType::url},
            {QStringLiteral("updatedAt"), AttributeType::date},
        },
        [] { return std::unique_ptr<PersistentModel>(new CookieJar()); },
    };
    return entity;
}

}  // namespace kestro
