#include "engine/EngineLog.h"

Q_LOGGING_CATEGORY(lcEngine, "kestro.engine", QtInfoMsg)
