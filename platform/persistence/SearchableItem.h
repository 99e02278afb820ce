#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace kestro {

// What a search-index entry says about its content.
struct SearchableItemAttributes {
    QString contentType;
    QString title;
    std::optional<QString> contentDescription;
    std::optional<double> duration;  // seconds
    std::optional<QUrl> contentURL;
    std::optional<QUrl> thumbnailURL;
    QStringList keywords;

    friend bool operator==(const SearchableItemAttributes&, const SearchableItemAttributes&) = default;
};

// One entry of the search index, identified by its unique identifier; the
// domain identifier groups the entries of one kind.
struct SearchableItem {
    QString uniqueIdentifier;
    QString domainIdentifier;
    SearchableItemAttributes attributes;

    friend bool operator==(const SearchableItem&, const SearchableItem&) = default;
};

}  // namespace kestro
