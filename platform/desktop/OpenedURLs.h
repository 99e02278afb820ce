#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>

namespace kestro {

// The URLs a launch was given, as the desktop passes them from Kestro's
// desktop entry (Exec=kestro %u): each argument after the program's own
// name that is an absolute URL, in order. Anything else (options, plain
// words, file paths without a scheme) is not a URL and is skipped.
QList<QUrl> openedURLs(const QStringList& arguments);

}  // namespace kestro
