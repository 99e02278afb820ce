#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

class QVBoxLayout;

namespace kestro {

class CookieFileRecord;
class CookieRow;
class DownloadStorage;
class HairlineDivider;
class LiveCookieRecords;

// The settings' "Logged-in sites": one row per saved site's cookie record,
// sorted by host, or a hint while there is none. The rows follow the
// window's live view of the cookie records, keyed by host. Removing a site
// removes its cookie file when that file lies inside the cookie folder (any
// other file is left where it is) and deletes the record; the view drops the
// row once the deletion is written.
class CookieList : public QWidget {
    Q_OBJECT

public:
    static inline const QString kHint = QStringLiteral(
        "Sign in to a site, then save its cookies so Kestro can reuse them. Saved sites will appear here.");

    // `records` may be null (the library could not be opened): the list is
    // then empty. `storage` names the cookie folder.
    CookieList(std::unique_ptr<LiveCookieRecords> records, const DownloadStorage& storage,
               QWidget* parent = nullptr);
    ~CookieList() override;

    // The rows in their order.
    QList<CookieRow*> rows() const;
    QWidget* hint() const { return hint_; }

    // Removes the record's cookie file (when inside the cookie folder,
    // errors ignored) and deletes the record, when it is one of the list's.
    void remove(CookieFileRecord* record);

private:
    void showRecords();

    std::unique_ptr<LiveCookieRecords> records_;
    const DownloadStorage& storage_;
    QVBoxLayout* layout_;
    QWidget* hint_;
    QHash<QString, CookieRow*> rowsByHost_;
    QList<CookieRow*> rows_;
    QList<HairlineDivider*> dividers_;
};

}  // namespace kestro
