#pragma once

#include <QLoggingCategory>

// Diagnostics of the platform layer. Lines begin with "[kestro] ".
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
