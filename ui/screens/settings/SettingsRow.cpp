#include "ui/screens/settings/SettingsRow.h"

#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/Spacing.h"
#include "ui/design/TypeScale.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kestro {

namespace {

QHBoxLayout* rowLayout(QWidget* row) {
    row->setMinimumHeight(SettingsRow::kMinimumHeight);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(Spacing::sides(Spacing::s14, Spacing::s6));
    layout->setSpacing(Spacing::s12);
    return layout;
}

}  // namespace

SettingsRow::SettingsRow(const QString& label, QWidget* trailing, QWidget* parent) : QWidget(parent) {
    QHBoxLayout* layout = rowLayout(this);
    label_ = plainLabel(label, Palette::ink());
    label_->setObjectName(QStringLiteral("rowLabel"));
    layout->addWidget(label_, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    if (trailing != nullptr) {
        label_->setBuddy(trailing);
        const bool stretches = trailing->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
        layout->addWidget(trailing, stretches ? 3 : 0, Qt::AlignVCenter);
    }
}

SettingsRow::SettingsRow(QWidget* control, QWidget* parent) : QWidget(parent) {
    rowLayout(this)->addWidget(control, 1, Qt::AlignVCenter);
}

QFont SettingsRow::textFont() {
    return Fonts::system(TypeScale::body);
}

QLabel* SettingsRow::plainLabel(const QString& text, const QColor& color) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setFont(textFont());
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, color);
    label->setPalette(colors);
    label->setText(text);
    return label;
}

}  // namespace kestro
