#include "platform/persistence/PersistenceLog.h"

Q_LOGGING_CATEGORY(lcPersistence, "kestro.persistence", QtInfoMsg)
