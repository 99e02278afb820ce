#pragma once

#include "platform/persistence/PersistentModel.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

namespace kestro {

// One site's saved cookie file. Every write notifies observers through
// attributeChanged, with the attribute's position (Attribute).
class CookieFileRecord : public PersistentModel {
    Q_OBJECT

public:
    // The attributes in schema order; the names are the stored names.
    enum Attribute { hostAttribute, fileURLAttribute, updatedAtAttribute };

    CookieFileRecord(const QString& host, const QUrl& fileURL, const QDateTime& updatedAt);

    // The table's name in library files: the name this record had when
    // the first libraries were written. Never changes.
    static inline const QString kStoredEntityName = QStringLiteral("CookieJar");

    // `host` is unique: inserting a record for a stored host replaces it.
    static const EntityDescription& entityDescription();

    QString host() const { return value(hostAttribute).toString(); }
    QUrl fileURL() const { return value(fileURLAttribute).toUrl(); }
    QDateTime updatedAt() const { return value(updatedAtAttribute).toDateTime(); }

    void setHost(const QString& host) { setValue(hostAttribute, host); }
    void setFileURL(const QUrl& url) { setValue(fileURLAttribute, url); }
    void setUpdatedAt(const QDateTime& date) { setValue(updatedAtAttribute, date); }

private:
    CookieFileRecord();
};

}  // namespace kestro
