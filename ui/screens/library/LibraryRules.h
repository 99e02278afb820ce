#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace kestro {

class LibraryItem;

// The library screen's plain rules: which items a search keeps, the text of
// a tile's duration badge and the line under a title.
class LibraryRules {
public:
    LibraryRules() = delete;

    // Whether an item with this title and uploader passes the search: an
    // empty search keeps everything; otherwise the title or the uploader
    // must hold the search text, case ignored and diacritics significant
    // ("É" finds "é", "é" does not find "e"). The text is taken as typed,
    // spaces and all.
    static bool matchesSearch(const QString& search, const QString& title,
                              const std::optional<QString>& uploader);
    static bool matchesSearch(const QString& search, const LibraryItem& item);

    // A text as a search compares it: accents composed and the case of each
    // character folded, so that two keys compare as matchesSearch compares
    // their texts with a plain, case-sensitive comparison. A search over many
    // items makes each item's keys once (LibrarySearch).
    static QString searchKey(const QString& text);
    // matchesSearch on keys made by searchKey.
    static bool matchesSearchKey(const QString& searchKey, const QString& titleKey,
                                 const std::optional<QString>& uploaderKey);

    // A duration in seconds as "m:ss" below an hour and "h:mm:ss" from an
    // hour on, the fraction dropped ("0:00" for 0.9, "59:59" for 3599.5,
    // "1:00:00" for 3600). Nothing (no badge) for a value that is not a
    // finite number, is negative, or whose whole part does not fit a signed
    // 64-bit integer.
    static std::optional<QString> formatDuration(double seconds);

    // The line under a title: the uploader when there is one, else the host
    // of the source link, else nothing.
    static QString subtitle(const std::optional<QString>& uploader, const QUrl& sourceURL);
    static QString subtitle(const LibraryItem& item);
};

}  // namespace kestro
