#include "store/LibraryLog.h"

Q_LOGGING_CATEGORY(lcLibrary, "kestro.library", QtInfoMsg)
