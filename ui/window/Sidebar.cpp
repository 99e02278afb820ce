#include "ui/window/Sidebar.h"

#include "ui/design/Background.h"
#include "ui/design/FocusRing.h"
#include "ui/design/Fonts.h"
#include "ui/design/HairlineDivider.h"
#include "ui/design/Palette.h"
#include "ui/design/Spacing.h"
#include "ui/design/StatusDot.h"
#include "ui/design/TypeScale.h"
#include "ui/icons/IconPaths.h"
#include "ui/window/SidebarRow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

namespace kestro {

namespace {

constexpr int kHeaderIconSize = 28;
constexpr qreal kHeaderIconRadius = 7;
constexpr qreal kIconStroke = 1.6;

struct RowDescription {
    Tab tab;
    const char16_t* title;
    QPainterPath (*icon)();
};

// The rows in sidebar order; the first three form the first section.
constexpr std::array<RowDescription, 4> kRows{{
    {Tab::home, u"Home", &IconPaths::home},
    {Tab::downloads, u"Queue", &IconPaths::downloads},
    {Tab::library, u"Library", &IconPaths::library},
    {Tab::settings, u"Settings", &IconPaths::settings},
}};
constexpr int kFirstSectionRows = 3;

std::size_t indexOf(Tab tab) {
    return static_cast<std::size_t>(std::find(kAllTabs.begin(), kAllTabs.end(), tab) - kAllTabs.begin());
}

void setTextColor(QWidget& widget, const QColor& color) {
    QPalette colors = widget.palette();
    colors.setColor(QPalette::WindowText, color);
    widget.setPalette(colors);
}

}  // namespace

Sidebar::Sidebar(QWidget* parent) : QWidget(parent) {
    setMinimumWidth(kMinimumWidth);
    setMaximumWidth(kMaximumWidth);
    setFocusPolicy(Qt::TabFocus);
    // The list holds the keyboard focus; the ring goes round its selected row.
    FocusRing::attach(*this, [this](const QWidget&) {
        const SidebarRow& selected = row(selection_);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QRect(selected.mapTo(this, QPoint(0, 0)), selected.size())),
                             SidebarRow::kHighlightRadius, SidebarRow::kHighlightRadius);
        return shape;
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    column->addWidget(makeRows(), 1);
    column->addWidget(makeFooter());

    setSelection(Tab::home);
    setActiveBadge(0);
    setEngineReady(false);
}

QWidget* Sidebar::makeHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(Spacing::s14, Spacing::s12, Spacing::s14, Spacing::s8);
    row->setSpacing(Spacing::s10);

    auto* icon = new QLabel(header);
    icon->setFixedSize(kHeaderIconSize, kHeaderIconSize);
    const qreal ratio = devicePixelRatioF();
    icon->setPixmap(QPixmap::fromImage(
        headerIcon(QApplication::windowIcon(), kHeaderIconSize, kHeaderIconRadius, ratio)));
    row->addWidget(icon, 0, Qt::AlignVCenter);

    auto* name = new QLabel(QStringLiteral("Kestro"), header);
    name->setTextFormat(Qt::PlainText);
    name->setFont(Fonts::system(TypeScale::headline, QFont::DemiBold));
    setTextColor(*name, Palette::ink());
    row->addWidget(name, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return header;
}

QWidget* Sidebar::makeRows() {
    auto* list = new QWidget(this);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(Spacing::sides(Spacing::s10, Spacing::s6));
    column->setSpacing(Spacing::s2);
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (i == kFirstSectionRows) {
            // The sections are told apart by a rule with some air around it.
            column->addSpacing(Spacing::s6);
            auto* divider = new HairlineDivider(list);
            column->addWidget(divider);
            column->addSpacing(Spacing::s6);
        }
        const RowDescription& description = kRows[i];
        auto* row = new SidebarRow(LineIcon(description.icon(), kIconStroke, false),
                                   QString::fromUtf16(description.title), list);
        rows_[indexOf(description.tab)] = row;
        connect(row, &SidebarRow::clicked, this, [this, tab = description.tab] { Q_EMIT tabChosen(tab); });
        column->addWidget(row);
    }
    column->addStretch(1);
    return list;
}

QWidget* Sidebar::makeFooter() {
    auto* footer = new QWidget(this);
    // A band of the canvas colour, lighter than the sidebar.
    fillWithCanvas(*footer);

    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new HairlineDivider(footer));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(Spacing::sides(Spacing::s14, Spacing::s10));
    row->setSpacing(Spacing::s8);
    engineDot_ = new StatusDot(Palette::warning(), footer);
    row->addWidget(engineDot_, 0, Qt::AlignVCenter);
    engineText_ = new QLabel(footer);
    engineText_->setTextFormat(Qt::PlainText);
    engineText_->setFont(Fonts::system(TypeScale::caption, QFont::Medium));
    setTextColor(*engineText_, Palette::inkSecondary());
    row->addWidget(engineText_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    column->addLayout(row);
    return footer;
}

void Sidebar::setSelection(Tab tab) {
    selection_ = tab;
    for (Tab each : kAllTabs) {
        row(each).setSelected(each == tab);
    }
    if (FocusRing* ring = FocusRing::of(*this)) {
        ring->refresh();
    }
}

void Sidebar::setActiveBadge(int count) {
    row(Tab::downloads).setBadge(count >= 1 ? std::optional<int>(count) : std::nullopt);
}

void Sidebar::setEngineReady(bool ready) {
    engineDot_->setColor(ready ? Palette::success() : Palette::warning());
    engineText_->setText(ready ? QStringLiteral("Engine ready") : QStringLiteral("Booting…"));
}

SidebarRow& Sidebar::row(Tab tab) const {
    return *rows_[indexOf(tab)];
}

QString Sidebar::engineStatusText() const {
    return engineText_->text();
}

QColor Sidebar::engineStatusColor() const {
    return engineDot_->color();
}

QImage Sidebar::headerIcon(const QIcon& icon, int size, qreal radius, qreal devicePixelRatio) {
    const int pixels = qRound(size * devicePixelRatio);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(devicePixelRatio);
    if (icon.isNull()) {
        return image;
    }
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, size, size), radius, radius);
    painter.setClipPath(clip);
    // The largest rendition scaled down reads best at this size.
    const QPixmap source = icon.pixmap(QSize(pixels, pixels) * 2);
    painter.drawPixmap(QRectF(0, 0, size, size), source, QRectF(source.rect()));
    return image;
}

void Sidebar::keyPressEvent(QKeyEvent* event) {
    const std::size_t index = indexOf(selection_);
    if (event->key() == Qt::Key_Up && index > 0) {
        Q_EMIT tabChosen(kAllTabs[index - 1]);
        return;
    }
    if (event->key() == Qt::Key_Down && index + 1 < kAllTabs.size()) {
        Q_EMIT tabChosen(kAllTabs[index + 1]);
        return;
    }
    QWidget::keyPressEvent(event);
}

void Sidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Palette::surfaceSunken());
}

}  // namespace kestro
