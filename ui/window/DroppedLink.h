#pragma once

#include <QUrl>
#include <optional>

class QMimeData;

namespace kestro {

// The link that something dropped on the main window brings: the first
// valid URL it carries as URLs (links from a browser, files from the file
// manager), or else its plain text when that, trimmed, is one absolute URL.
// Absent for anything else, such as plain words: the window refuses that
// drop. Typed links' rule is not applied here; the page probe decides.
std::optional<QUrl> droppedLink(const QMimeData& data);

}  // namespace kestro
