#include "store/Library.h"

#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/PersistenceError.h"
#include "store/LibrarySchema.h"
#include "store/LiveCookieRecords.h"
#include "store/LiveLibraryItems.h"

namespace kestro {

std::unique_ptr<Library> Library::open(const QString& storeFile, QString* failure) {
    try {
        return std::unique_ptr<Library>(new Library(LibrarySchema::openContainer(storeFile)));
    } catch (const PersistenceError& error) {
        if (failure != nullptr) {
            *failure = error.message();
        }
        return nullptr;
    }
}

Library::Library(std::unique_ptr<ModelContainer> container) : container_(std::move(container)) {
}

Library::~Library() = default;

std::unique_ptr<LiveLibraryItems> Library::liveItems() {
    return std::make_unique<LiveLibraryItems>(container_->mainContext());
}

std::unique_ptr<LiveCookieRecords> Library::liveCookieRecords() {
    return std::make_unique<LiveCookieRecords>(container_->mainContext());
}

}  // namespace kestro
