#include "platform/persistence/StoredValue.h"

#include <QDateTime>
#include <QUrl>
#include <QUuid>

namespace kestro {

namespace {

// Qt SQL binds a null QString as NULL; an empty text or URL is kept empty.
QString storedText(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

}  // namespace

QVariant StoredValue::toStored(const QVariant& value, AttributeType type) {
    if (!value.isValid()) {
        return {};
    }
    switch (type) {
        case AttributeType::uuid:
            return value.toUuid().toString(QUuid::WithoutBraces);
        case AttributeType::url:
            return storedText(value.toUrl().toString(QUrl::FullyEncoded));
        case AttributeType::text:
            return storedText(value.toString());
        case AttributeType::real:
            return value.toDouble();
        case AttributeType::integer:
            return value.toLongLong();
        case AttributeType::date:
            return value.toDateTime().toMSecsSinceEpoch();
    }
    return {};
}

QVariant StoredValue::fromStored(const QVariant& stored, AttributeType type) {
    if (!stored.isValid()) {
        return {};
    }
    switch (type) {
        case AttributeType::uuid:
            return QUuid::fromString(stored.toString());
        case AttributeType::url:
            // What QUrl::fromEncoded does with the text's UTF-8, without
            // the round trip through it.
            return QUrl(stored.toString(), QUrl::TolerantMode);
        case AttributeType::text:
            return stored.toString();
        case AttributeType::real:
            return stored.toDouble();
        case AttributeType::integer:
            return QVariant::fromValue<qint64>(stored.toLongLong());
        case AttributeType::date:
            return QDateTime::fromMSecsSinceEpoch(stored.toLongLong(), Qt::UTC);
    }
    return {};
}

}  // namespace kestro
