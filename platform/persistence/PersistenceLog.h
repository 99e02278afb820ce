#pragma once

#include <QLoggingCategory>

// Diagnostics of the persistent store and the search index. Lines begin with
// "[kestro] ".
Q_DECLARE_LOGGING_CATEGORY(lcPersistence)
