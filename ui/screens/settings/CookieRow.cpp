#include "ui/screens/settings/CookieRow.h"

#include "store/CookieFileRecord.h"
#include "ui/design/Fonts.h"
#include "ui/design/LineIconButton.h"
#include "ui/design/Palette.h"
#include "ui/design/Spacing.h"
#include "ui/design/TypeScale.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIconView.h"
#include "ui/screens/settings/RelativeDate.h"
#include "ui/screens/settings/SettingsRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestro {

CookieRow::CookieRow(CookieFileRecord& record, QWidget* parent)
    : QWidget(parent),
      record_(&record),
      host_(SettingsRow::plainLabel(QString(), Palette::ink())),
      date_(SettingsRow::plainLabel(QString(), Palette::inkSecondary())),
      trash_(new LineIconButton(LineIcon(IconPaths::trash(), 1.6, false), QSize(16, 16), Palette::danger(),
                                QSize(28, 28))) {
    setMinimumHeight(SettingsRow::kMinimumHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Spacing::s14, Spacing::s8, Spacing::s10, Spacing::s8);
    layout->setSpacing(Spacing::s8);
    layout->addWidget(
        new LineIconView(LineIcon(IconPaths::globe(), 1.6, false), QSize(18, 18), Palette::ink()), 0,
        Qt::AlignVCenter);

    host_->setObjectName(QStringLiteral("host"));
    host_->setFont(Fonts::system(TypeScale::body, QFont::Bold));
    date_->setObjectName(QStringLiteral("updatedAt"));
    date_->setFont(Fonts::system(TypeScale::caption));
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(Spacing::s2);
    texts->addWidget(host_, 0, Qt::AlignLeading);
    texts->addWidget(date_, 0, Qt::AlignLeading);
    layout->addLayout(texts);
    layout->addStretch(1);

    trash_->setObjectName(QStringLiteral("trashButton"));
    trash_->setCursor(Qt::PointingHandCursor);
    layout->addWidget(trash_, 0, Qt::AlignVCenter);
    connect(trash_, &QAbstractButton::clicked, this, [this] {
        if (record_ != nullptr) {
            Q_EMIT removeRequested(record_);
        }
    });

    showRecord();
}

void CookieRow::showRecord() {
    if (record_ == nullptr) {
        return;
    }
    host_->setText(record_->host());
    date_->setText(RelativeDate::text(record_->updatedAt(), QDateTime::currentDateTime()));
    trash_->setAccessibleName(QStringLiteral("Remove %1").arg(record_->host()));
}

}  // namespace kestro
