#include "ui/screens/settings/CookieList.h"

#include "store/CookieFileRecord.h"
#include "store/DownloadStorage.h"
#include "store/LiveCookieRecords.h"
#include "ui/design/HairlineDivider.h"
#include "ui/design/Palette.h"
#include "ui/design/ParagraphView.h"
#include "ui/screens/settings/CookieFileRemoval.h"
#include "ui/screens/settings/CookieRow.h"
#include "ui/screens/settings/SettingsRow.h"

#include <QSet>
#include <QVBoxLayout>
#include <exception>

namespace kestro {

CookieList::CookieList(std::unique_ptr<LiveCookieRecords> records, const DownloadStorage& storage,
                       QWidget* parent)
    : QWidget(parent), records_(std::move(records)), storage_(storage), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);

    auto* hintText = new ParagraphView(kHint, SettingsRow::textFont(), Palette::inkSecondary());
    hintText->setObjectName(QStringLiteral("hintText"));
    hint_ = new SettingsRow(hintText);
    hint_->setObjectName(QStringLiteral("cookieHint"));
    layout_->addWidget(hint_);

    if (records_ != nullptr) {
        connect(records_.get(), &LiveCookieRecords::changed, this, &CookieList::showRecords);
    }
    showRecords();
}

CookieList::~CookieList() = default;

QList<CookieRow*> CookieList::rows() const {
    return rows_;
}

void CookieList::showRecords() {
    const QList<CookieFileRecord*> records =
        records_ != nullptr ? records_->records() : QList<CookieFileRecord*>();

    // Each record's row, kept by host where it already stands.
    QList<CookieRow*> wanted;
    QSet<QString> hosts;
    for (CookieFileRecord* record : records) {
        const QString host = record->host();
        if (hosts.contains(host)) {
            continue;
        }
        hosts.insert(host);
        CookieRow* row = rowsByHost_.value(host);
        if (row == nullptr || row->record() != record) {
            if (row != nullptr) {
                row->hide();
                row->deleteLater();
            }
            row = new CookieRow(*record, this);
            connect(row, &CookieRow::removeRequested, this, &CookieList::remove);
            rowsByHost_.insert(host, row);
        } else {
            row->showRecord();
        }
        wanted.append(row);
    }
    // Rows of records that are gone; deleted later, as the click that
    // removed one may still be on its way out of it.
    for (auto entry = rowsByHost_.begin(); entry != rowsByHost_.end();) {
        if (hosts.contains(entry.key())) {
            ++entry;
            continue;
        }
        layout_->removeWidget(entry.value());
        entry.value()->hide();
        entry.value()->deleteLater();
        entry = rowsByHost_.erase(entry);
    }

    // Lay the rows out again in order, a hairline between each two.
    for (CookieRow* row : std::as_const(wanted)) {
        layout_->removeWidget(row);
    }
    for (HairlineDivider* divider : std::as_const(dividers_)) {
        layout_->removeWidget(divider);
        delete divider;
    }
    dividers_.clear();
    for (qsizetype index = 0; index < wanted.size(); ++index) {
        if (index > 0) {
            auto* divider = new HairlineDivider(this);
            dividers_.append(divider);
            layout_->addWidget(divider);
        }
        layout_->addWidget(wanted.at(index));
        wanted.at(index)->show();
    }
    rows_ = wanted;
    const bool empty = wanted.isEmpty();
    if (hint_->isHidden() == empty) {
        hint_->setVisible(empty);
    }
}

void CookieList::remove(CookieFileRecord* record) {
    if (record == nullptr || records_ == nullptr || !records_->holds(*record)) {
        return;
    }
    // A folder that cannot be named leaves every file where it is.
    QString folder;
    try {
        folder = storage_.cookiesDirectory().toLocalFile();
    } catch (const std::exception&) {
        folder.clear();
    }
    CookieFileRemoval::remove(record->fileURL(), folder);
    records_->deleteRecord(*record);
}

}  // namespace kestro
