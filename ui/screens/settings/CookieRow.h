#pragma once

#include "store/CookieFileRecord.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace kestro {

// One saved site of the settings' cookie list: a globe, the host in bold
// with the time its cookies were saved below it ("3 days ago"), and a trash
// button at the trailing edge that asks for the record's removal.
class CookieRow : public QWidget {
    Q_OBJECT

public:
    explicit CookieRow(CookieFileRecord& record, QWidget* parent = nullptr);

    CookieFileRecord* record() const { return record_; }
    QLabel* hostLabel() const { return host_; }
    QLabel* dateLabel() const { return date_; }
    QAbstractButton* trashButton() const { return trash_; }

    // Shows the record's host and date as they are now.
    void showRecord();

Q_SIGNALS:
    void removeRequested(CookieFileRecord* record);

private:
    QPointer<CookieFileRecord> record_;
    QLabel* host_;
    QLabel* date_;
    QAbstractButton* trash_;
};

}  // namespace kestro
