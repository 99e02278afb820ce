#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace kestro {

class CookieFileRecord;
class CookieRow;
class DownloadStorage;
class HairlineDivider;
class LiveQuery;
class ModelContext;

// The settings' "Logged-in sites": one row per saved site's cookie record,
// sorted by host, or a hint while there is none. The rows follow a live
// query of the window's library, keyed by host. Removing a site removes its
// cookie file when that file lies inside the cookie folder (any other file
// is left where it is) and deletes the record; the context's autosave
// writes the deletion and the query drops the row.
class CookieList : public QWidget {
    Q_OBJECT

public:
    static inline const QString kHint = QStringLiteral(
        "Sign in to a site, then save its cookies so Kestro can reuse them. Saved sites will appear here.");

    // `library` may be null (the library could not be opened): the list is
    // then empty. `storage` names the cookie folder.
    CookieList(ModelContext* library, const DownloadStorage& storage, QWidget* parent = nullptr);
    ~CookieList() override;

    // The rows in their order.
    QList<CookieRow*> rows() const;
    QWidget* hint() const { return hint_; }

    // Removes the record's cookie file (when inside the cookie folder,
    // errors ignored) and deletes the record through the context.
    void remove(CookieFileRecord* record);

private:
    void showRecords();

    QPointer<ModelContext> library_;
    const DownloadStorage& storage_;
    LiveQuery* records_ = nullptr;
    QVBoxLayout* layout_;
    QWidget* hint_;
    QHash<QString, CookieRow*> rowsByHost_;
    QList<CookieRow*> rows_;
    QList<HairlineDivider*> dividers_;
};

}  // namespace kestro
