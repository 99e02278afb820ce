#include "ui/screens/settings/SettingsSection.h"

#include "ui/design/Fonts.h"
#include "ui/design/HairlineDivider.h"
#include "ui/design/Palette.h"
#include "ui/design/RoundedCard.h"
#include "ui/design/Spacing.h"
#include "ui/design/TypeScale.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kestro {

SettingsSection::SettingsSection(const QString& header, QWidget* parent)
    : QWidget(parent), card_(new RoundedCard(kCornerRadius)), rows_(new QVBoxLayout(card_)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::s8);
    if (!header.isEmpty()) {
        header_ = new QLabel;
        header_->setObjectName(QStringLiteral("sectionHeader"));
        header_->setTextFormat(Qt::PlainText);
        header_->setFont(Fonts::system(TypeScale::body, QFont::DemiBold));
        QPalette colors = header_->palette();
        colors.setColor(QPalette::WindowText, Palette::inkSecondary());
        header_->setPalette(colors);
        header_->setText(header);
        header_->setContentsMargins(Spacing::sides(Spacing::s4, 0));
        layout->addWidget(header_);
    }
    card_->setObjectName(QStringLiteral("sectionCard"));
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    layout->addWidget(card_);
}

void SettingsSection::addRow(QWidget* row) {
    if (!rowList_.isEmpty()) {
        auto* divider = new HairlineDivider;
        dividers_.append(divider);
        rows_->addWidget(divider);
    }
    rowList_.append(row);
    rows_->addWidget(row);
    placeDividers();
}

void SettingsSection::setRowShown(QWidget* row, bool shown) {
    if (row->isHidden() == shown) {
        row->setVisible(shown);
    }
    placeDividers();
}

void SettingsSection::placeDividers() {
    // A hairline stands above a shown row when a shown row comes before it.
    bool shownBefore = false;
    for (qsizetype index = 0; index < rowList_.size(); ++index) {
        const bool shown = !rowList_.at(index)->isHidden();
        if (index > 0) {
            HairlineDivider* divider = dividers_.at(index - 1);
            const bool wanted = shown && shownBefore;
            if (divider->isHidden() == wanted) {
                divider->setVisible(wanted);
            }
        }
        shownBefore = shownBefore || shown;
    }
}

}  // namespace kestro
