#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

namespace kestro {

class DownloadStorage;
class LibraryItem;
class LiveQuery;
class ModelContext;

// Every item of the library as one context holds it, newest completion
// first: what the home and library screens show. It reads the library again
// whenever any container of the process saves items to the file. The items are
// objects of the context and live as long as it does. Main thread.
class LiveLibraryItems : public QObject {
    Q_OBJECT

public:
    // Reads the items at once.
    explicit LiveLibraryItems(ModelContext& context, QObject* parent = nullptr);
    ~LiveLibraryItems() override;

    int rowCount() const;
    LibraryItem* at(int row) const;
    // All of them, in their order; made afresh at each call.
    QList<LibraryItem*> items() const;

    // Takes `item`, one of the list's items, out of the library for good
    // (LibraryDeleter): its file to the trash, its search entry and its
    // record deleted. Does nothing once the context is gone.
    void deleteItem(LibraryItem& item, const DownloadStorage& storage) const;

Q_SIGNALS:
    // Items came, went or moved; each stays as it was.
    void rowsChanged();
    // The items were read afresh in a new order, or one of them changed.
    void recordsChanged();

private:
    QPointer<ModelContext> context_;
    std::unique_ptr<LiveQuery> query_;
};

}  // namespace kestro
