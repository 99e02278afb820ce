#pragma once

#include "ui/design/Spacing.h"

#include <QFont>

#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

namespace kestro {

// The offline banner: a plain ink strip across the width it is given, with
// a crossed-out globe and "You're offline. Queued downloads will resume." in
// white. It has no action.
class OfflineBanner : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHorizontalPadding = Spacing::s16;
    static constexpr int kVerticalPadding = Spacing::s10;
    static constexpr int kSpacing = Spacing::s10;
    // The room the window leaves around the strip.
    static constexpr int kOuterSide = Spacing::s12;
    static constexpr int kOuterTop = Spacing::s6;
    // The globe's frame; its circle is two thirds of that across.
    static constexpr int kIconFrame = 18;

    explicit OfflineBanner(QWidget* parent = nullptr);

    static QString text();
    // 13 semibold.
    static QFont textFont();
    // The strip's height: its padding around one line of text or the globe.
    static int stripHeight();

    // Draws the whole strip into bounds; the text is cut off with an
    // ellipsis when the strip is too narrow for it.
    static void paint(QPainter& painter, const QRectF& bounds);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kestro
