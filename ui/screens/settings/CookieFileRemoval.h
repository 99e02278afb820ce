#pragma once

#include <QString>
#include <QUrl>

namespace kestro {

// Removes a saved site's cookie file. A cookie record's file address is
// data read from the library, not a path the user chose, so only a file
// that really lies inside the cookie folder is removed: the path is
// resolved first (symbolic links, "." and ".."), and anything that then
// lies elsewhere, is the folder itself or is not a file is left alone.
class CookieFileRemoval {
public:
    CookieFileRemoval() = delete;

    // The file's resolved path when the file exists and lies inside
    // `folder` (itself resolved); empty otherwise.
    static QString pathInside(const QUrl& file, const QString& folder);

    // Removes that file. False when it was left alone or could not be
    // removed; the caller goes on either way.
    static bool remove(const QUrl& file, const QString& folder);
};

}  // namespace kestro
