#pragma once

#include "ui/icons/LineIcon.h"

#include <QAbstractButton>
#include <optional>

namespace kestro {

// One row of the sidebar: an icon, the title and, when there is one, a
// count badge at the trailing edge, on a highlight while the row is
// selected. Clicking emits clicked(); the sidebar decides what is selected.
class SidebarRow : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kHeight = 32;
    // The corners of the selected row's highlight.
    static constexpr qreal kHighlightRadius = 7;

    SidebarRow(LineIcon icon, const QString& title, QWidget* parent = nullptr);

    QString title() const { return text(); }

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    // The count on the badge; absent: no badge.
    std::optional<int> badge() const { return badge_; }
    void setBadge(std::optional<int> count);
    // What the badge reads: the count in decimal digits; empty without one.
    QString badgeText() const;

    // The badge's capsule, at the trailing edge of the row, vertically
    // centred; empty without a badge.
    QRectF badgeRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LineIcon icon_;
    bool selected_ = false;
    std::optional<int> badge_;
};

}  // namespace kestro
