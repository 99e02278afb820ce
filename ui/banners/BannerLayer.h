#pragma once

#include "ui/banners/BannerChoice.h"
#include "ui/banners/BannerMotion.h"
#include "ui/common/SuspendAwareTimer.h"
#include "ui/design/Spacing.h"

#include <QMetaObject>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace kestro {

class ShadowUnderlay;
class Store;

// The main window's banners: the offline banner, the completion banner and
// the started banner, at most one at a time, floating over the screen below
// at the layer's top edge, centred. The main view gives the layer the
// rectangle it floats over (setGeometry) and keeps it raised; the layer is
// transparent to the mouse everywhere except over a banner's own shape (the
// card, or the offline strip): the cards' shadows are drawn by an underlay
// just beneath the layer, so a click on a shadow reaches the screen below.
//
// Which banner shows follows the store (BannerChoice). A banner moves in from
// the top edge while fading in and leaves the same way, with the motion of
// the value that moved it: the network's reachability eases out in 0.25 s,
// the two banner fields spring (BannerMotion).
//
// Two timers take the banner fields down: startedBanner 2 s and
// completedBanner 5 s after the field took its value. A timer starts when the
// layer is shown and again on every reported change of its field (a write
// of an equal value is no change); starting again cancels the running timer,
// and so does hiding or destroying the layer. A timer that runs out, and one
// that is cancelled, clears its field with an ease-out: a second title
// within the 2 s takes the started banner down at once, as a second
// completion within 5 s does the completion banner. The timers run whether
// their banner is the one shown or not.
class BannerLayer : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kStartedTimeout{2000};
    static constexpr std::chrono::milliseconds kCompletedTimeout{5000};
    // Space above the completion and started cards.
    static constexpr int kCardTop = Spacing::s12;

    BannerLayer(Store& store, QWidget* parent);
    ~BannerLayer() override;

    // The banner being shown or on its way in; a banner on its way out no
    // longer counts. Null and none when nothing is chosen.
    QWidget* shownBanner() const;
    BannerChoice::Kind shownKind() const;
    // The region of the layer that takes the mouse; empty when none does.
    QRegion inputRegion() const;

    // The geometry of a banner widget of the given height at rest in a layer
    // of the given width: the offline strip 6 from the top with 12 at either
    // side; a card 12 from the top, 16 in from either side but at least
    // BannerCard::kMinimumWidth wide and then centred, its widget holding the
    // shadow's room around it.
    static QRect restingGeometry(BannerChoice::Kind kind, int layerWidth, int bannerHeight);
    // Where a banner waits before it enters and goes as it leaves: moved up
    // until its bottom meets the layer's top edge.
    static QRect offstageGeometry(BannerChoice::Kind kind, int layerWidth, int bannerHeight);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Banner {
        BannerChoice::Kind kind = BannerChoice::Kind::none;
        QWidget* widget = nullptr;
        QGraphicsOpacityEffect* fade = nullptr;
        QVariantAnimation* motion = nullptr;
        // 0 off stage and transparent, 1 at rest and opaque.
        qreal presence = 0;
    };

    BannerChoice currentChoice() const;
    // Brings the shown banner in line with the store, moving with motion.
    void refresh(const BannerMotion& motion);
    std::unique_ptr<Banner> makeBanner(const BannerChoice& choice);
    void animate(Banner& banner, qreal target, const BannerMotion& motion);
    void place(Banner& banner);
    void updateInputRegion();
    // The banner's own shape in the layer's coordinates: its card, or the
    // whole strip for the offline banner.
    static QPainterPath shapeOf(const Banner& banner);
    // Keeps the shadows' underlay on the layer's geometry, just beneath it.
    void placeUnderlay();

    void followNetwork();
    void startedBannerChanged();
    void completedBannerChanged();
    // Cancels the field's running timer, which clears the field, then starts
    // it for the field's value when the layer is shown and the field is set.
    void restartStartedTimer();
    void restartCompletedTimer();
    void cancelTimers();
    // The timers' clearing: absent, with the standard ease-out.
    void clearStartedBanner();
    void clearCompletedBanner();

    Store& store_;
    QPointer<Store> storeAlive_;
    QMetaObject::Connection networkConnection_;
    std::unique_ptr<Banner> shown_;
    std::vector<std::unique_ptr<Banner>> leaving_;
    QPointer<ShadowUnderlay> shadows_;
    // Their waits go on while the computer sleeps.
    SuspendAwareTimer startedTimer_;
    SuspendAwareTimer completedTimer_;
    bool contentShown_ = false;
    // Set while a timer clears its field: the motion of that change.
    std::optional<BannerMotion> clearingMotion_;
};

}  // namespace kestro
