#include "ui/app/UiLog.h"

Q_LOGGING_CATEGORY(lcUi, "kestro.ui", QtInfoMsg)
