#pragma once

#include <QLoggingCategory>

// Diagnostics of the library and the download recorder. Lines begin with
// "[kestro] ".
Q_DECLARE_LOGGING_CATEGORY(lcLibrary)
