#include "platform/persistence/StoreChangeHub.h"

namespace kestro {

StoreChangeHub& StoreChangeHub::instance() {
    static StoreChangeHub hub;
    return hub;
}

}  // namespace kestro
