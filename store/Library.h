#pragma once

#include <QString>
#include <memory>

namespace kestro {

class LiveCookieRecords;
class LiveLibraryItems;
class ModelContainer;

// Kestro's library as one window holds it open: a container of its own on
// the library file (LibrarySchema), and the live views its screens read
// through it. What any container of the process saves, every view sees.
// Used only on the thread that opened it, and outlives the views it hands
// out.
class Library {
public:
    // The library in `storeFile`, made when missing; null when the file
    // cannot be opened (it is then left as it was), with the reason, in
    // SQLite's or Qt's words, in `failure`.
    static std::unique_ptr<Library> open(const QString& storeFile, QString* failure = nullptr);

    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // A new view of every item, newest completion first.
    std::unique_ptr<LiveLibraryItems> liveItems();
    // A new view of the cookie records, by host.
    std::unique_ptr<LiveCookieRecords> liveCookieRecords();

private:
    explicit Library(std::unique_ptr<ModelContainer> container);

    std::unique_ptr<ModelContainer> container_;
};

}  // namespace kestro
