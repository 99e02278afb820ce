#include "engine/EngineLog.h"

Q_LOGGING_CATEGORY(lcEngine, "kestro.engine", QtInfoMsg)
Q_LOGGING_CATEGORY(lcYtDlp, "kestro.ytdlp", QtInfoMsg)
