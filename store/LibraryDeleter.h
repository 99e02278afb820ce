#pragma once

#include <QUrl>

namespace kestro {

class DownloadStorage;
class LibraryItem;
class ModelContext;

// Takes items out of the library for good: the media file goes to the
// desktop's trash, the record is deleted through the context (saved with
// its next autosave), and the item's search-index entry is dropped. The
// thumbnail beside the file stays. Main thread.
class LibraryDeleter {
public:
    // Both must outlive the deleter.
    LibraryDeleter(ModelContext& context, const DownloadStorage& storage);

    // `item` must be an object of the context. A file that cannot be
    // removed (already gone, no permission) is left as it is; the record
    // goes all the same.
    void deleteItem(LibraryItem& item) const;

    // Moves a local file to the trash, or removes it where no trash can
    // take it. Returns whether the file is gone; a failure is not reported
    // otherwise.
    static bool discardFile(const QUrl& file);

private:
    ModelContext& context_;
    const DownloadStorage& storage_;
};

}  // namespace kestro
