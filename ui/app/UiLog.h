#pragma once

#include <QLoggingCategory>

// Diagnostics of the windows and their screens. Lines begin with "[kestro] ".
Q_DECLARE_LOGGING_CATEGORY(lcUi)
