#pragma once

#include <QString>
#include <QUrl>

namespace kestro {

// The folder the engine writes media into: "Downloads" inside the user's
// Documents folder (the home folder when the system names no Documents
// folder). Made sure to exist, with any missing parents, on every call; a
// failure to create it is ignored and the same URL comes back.
QUrl downloadsDirectory();

// The same inside the given Documents folder.
QUrl downloadsDirectory(const QString& documentsFolder);

}  // namespace kestro
