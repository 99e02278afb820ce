#include "ui/banners/BannerLayer.h"

#include "store/NetworkMonitor.h"
#include "store/Store.h"
#include "ui/banners/BannerCard.h"
#include "ui/banners/CompletedBanner.h"
#include "ui/banners/OfflineBanner.h"
#include "ui/banners/StartedBanner.h"
#include "ui/design/CoveringRegion.h"
#include "ui/design/ShadowUnderlay.h"

#include <QGraphicsOpacityEffect>
#include <QHideEvent>
#include <QShowEvent>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <utility>

namespace kestro {

BannerLayer::BannerLayer(Store& store, QWidget* parent)
    : QWidget(parent),
      store_(store),
      storeAlive_(&store),
      // Beside the layer in its parent, so the layer's mask does not cut it.
      shadows_(new ShadowUnderlay(BannerCard::shadow(), parent != nullptr ? parent : this)) {
    shadows_->setObjectName(QStringLiteral("bannerShadows"));
    // Nothing of the layer's own is drawn; until a banner shows, every click
    // goes to the screen below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    startedTimer_.setInterval(kStartedTimeout);
    completedTimer_.setInterval(kCompletedTimeout);
    connect(&startedTimer_, &SuspendAwareTimer::timeout, this, &BannerLayer::clearStartedBanner);
    connect(&completedTimer_, &SuspendAwareTimer::timeout, this, &BannerLayer::clearCompletedBanner);

    connect(&store_, &Store::startedBannerChanged, this, &BannerLayer::startedBannerChanged);
    connect(&store_, &Store::completedBannerChanged, this, &BannerLayer::completedBannerChanged);
    connect(&store_, &Store::networkChanged, this, [this] {
        followNetwork();
        refresh(BannerMotion::networkEaseOut());
    });
    followNetwork();

    // What is chosen already is simply there, without moving in.
    const BannerChoice choice = currentChoice();
    if (choice.kind != BannerChoice::Kind::none) {
        shown_ = makeBanner(choice);
        shown_->presence = 1;
        place(*shown_);
    }
    placeUnderlay();
    updateInputRegion();
}

BannerLayer::~BannerLayer() {
    if (shadows_ != nullptr && shadows_->parent() != this) {
        delete shadows_.data();
    }
    // The layer going away cancels the timers, and a cancelled timer clears
    // its field; the layer itself no longer follows those changes.
    if (storeAlive_) {
        disconnect(storeAlive_.data(), nullptr, this, nullptr);
        disconnect(networkConnection_);
        cancelTimers();
    }
    // The banners' widgets outlive this part of the layer by a moment (the
    // base class deletes them); their animations must not call back into it.
    if (shown_) {
        shown_->motion->disconnect(this);
    }
    for (const auto& banner : leaving_) {
        banner->motion->disconnect(this);
    }
}

QWidget* BannerLayer::shownBanner() const {
    return shown_ ? shown_->widget : nullptr;
}

BannerChoice::Kind BannerLayer::shownKind() const {
    return shown_ ? shown_->kind : BannerChoice::Kind::none;
}

QRect BannerLayer::restingGeometry(BannerChoice::Kind kind, int layerWidth, int bannerHeight) {
    switch (kind) {
        case BannerChoice::Kind::none:
            return {};
        case BannerChoice::Kind::offline:
            return {OfflineBanner::kOuterSide, OfflineBanner::kOuterTop,
                    std::max(0, layerWidth - 2 * OfflineBanner::kOuterSide), bannerHeight};
        case BannerChoice::Kind::completed:
        case BannerChoice::Kind::started: {
            // Both cards leave 16 at either side.
            static_assert(StartedBanner::kOuterSide == CompletedBanner::kOuterSide);
            const int side = StartedBanner::kOuterSide;
            const int cardWidth = std::max(BannerCard::kMinimumWidth, layerWidth - 2 * side);
            const int cardLeft = (layerWidth - cardWidth) / 2;
            const QMargins room = BannerCard::shadowMargins();
            return {cardLeft - room.left(), kCardTop - room.top(), cardWidth + room.left() + room.right(),
                    bannerHeight};
        }
    }
    return {};
}

QRect BannerLayer::offstageGeometry(BannerChoice::Kind kind, int layerWidth, int bannerHeight) {
    QRect geometry = restingGeometry(kind, layerWidth, bannerHeight);
    geometry.moveTop(-bannerHeight);
    return geometry;
}

void BannerLayer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    shadows_->show();
    placeUnderlay();
    // A window coming back from the task bar is not content shown anew.
    if (event->spontaneous() || contentShown_) {
        return;
    }
    contentShown_ = true;
    restartStartedTimer();
    restartCompletedTimer();
}

void BannerLayer::hideEvent(QHideEvent* event) {
    if (shadows_->parent() != this) {
        shadows_->hide();
    }
    if (!event->spontaneous() && contentShown_) {
        contentShown_ = false;
        cancelTimers();
    }
    QWidget::hideEvent(event);
}

void BannerLayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (shown_) {
        place(*shown_);
    }
    for (const auto& banner : leaving_) {
        place(*banner);
    }
    placeUnderlay();
    updateInputRegion();
}

bool BannerLayer::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::ZOrderChange) {
        placeUnderlay();
    }
    return handled;
}

void BannerLayer::placeUnderlay() {
    if (shadows_->parent() == this) {
        shadows_->setGeometry(rect());
        shadows_->lower();
        return;
    }
    shadows_->setGeometry(geometry());
    shadows_->stackUnder(this);
}

BannerChoice BannerLayer::currentChoice() const {
    const NetworkMonitor* network = store_.network();
    const bool online = network == nullptr || network->isOnline();
    return BannerChoice::choose(online, store_.startedBanner(), store_.completedBanner());
}

void BannerLayer::refresh(const BannerMotion& motion) {
    const BannerChoice choice = currentChoice();
    if (shown_ && shown_->kind == choice.kind) {
        // The same banner with new content changes in place.
        if (auto* started = qobject_cast<StartedBanner*>(shown_->widget)) {
            started->setLabel(choice.label);
        } else if (auto* completed = qobject_cast<CompletedBanner*>(shown_->widget);
                   completed && choice.info) {
            completed->setInfo(*choice.info);
        }
        return;
    }
    if (shown_) {
        Banner& going = *shown_;
        leaving_.push_back(std::move(shown_));
        // A banner on its way out takes no more clicks.
        going.widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        animate(going, 0, motion);
    }
    if (choice.kind != BannerChoice::Kind::none) {
        shown_ = makeBanner(choice);
        animate(*shown_, 1, motion);
    }
    updateInputRegion();
}

std::unique_ptr<BannerLayer::Banner> BannerLayer::makeBanner(const BannerChoice& choice) {
    auto banner = std::make_unique<Banner>();
    banner->kind = choice.kind;
    switch (choice.kind) {
        case BannerChoice::Kind::none:
            return nullptr;
        case BannerChoice::Kind::offline:
            banner->widget = new OfflineBanner(this);
            break;
        case BannerChoice::Kind::completed:
            banner->widget = new CompletedBanner(
                choice.info.value_or(CompletedBannerInfo{}),
                [this] {
                    store_.setSelectedTab(Tab::library);
                    store_.setCompletedBanner(std::nullopt);
                },
                [this] { store_.setCompletedBanner(std::nullopt); }, this);
            break;
        case BannerChoice::Kind::started:
            banner->widget = new StartedBanner(
                choice.label,
                [this] {
                    store_.setSelectedTab(Tab::downloads);
                    store_.setStartedBanner(std::nullopt);
                },
                this);
            break;
    }
    banner->fade = new QGraphicsOpacityEffect(banner->widget);
    banner->widget->setGraphicsEffect(banner->fade);
    banner->motion = new QVariantAnimation(banner->widget);
    Banner* raw = banner.get();
    connect(banner->motion, &QVariantAnimation::valueChanged, this, [this, raw](const QVariant& value) {
        raw->presence = value.toReal();
        place(*raw);
        updateInputRegion();
    });
    connect(banner->motion, &QVariantAnimation::finished, this, [this, raw] {
        const auto found =
            std::find_if(leaving_.begin(), leaving_.end(),
                         [raw](const std::unique_ptr<Banner>& leaving) { return leaving.get() == raw; });
        if (found == leaving_.end() || raw->presence > 0) {
            return;
        }
        raw->widget->hide();
        raw->widget->deleteLater();
        leaving_.erase(found);
        updateInputRegion();
    });
    place(*banner);
    banner->widget->show();
    return banner;
}

void BannerLayer::animate(Banner& banner, qreal target, const BannerMotion& motion) {
    banner.motion->stop();
    banner.motion->setStartValue(banner.presence);
    banner.motion->setEndValue(target);
    banner.motion->setEasingCurve(motion.curve);
    banner.motion->setDuration(std::max(1, motion.durationMs));
    banner.motion->start();
}

void BannerLayer::place(Banner& banner) {
    const int height = banner.widget->sizeHint().height();
    const QRect resting = restingGeometry(banner.kind, width(), height);
    const QRect offstage = offstageGeometry(banner.kind, width(), height);
    QRect geometry = resting;
    geometry.moveTop(
        static_cast<int>(std::lround(offstage.top() + (resting.top() - offstage.top()) * banner.presence)));
    banner.widget->setGeometry(geometry);
    banner.fade->setOpacity(std::clamp<qreal>(banner.presence, 0, 1));
}

QPainterPath BannerLayer::shapeOf(const Banner& banner) {
    QRectF card;
    if (const auto* started = qobject_cast<const StartedBanner*>(banner.widget)) {
        card = started->cardRect();
    } else if (const auto* completed = qobject_cast<const CompletedBanner*>(banner.widget)) {
        card = completed->cardRect();
    } else {
        QPainterPath strip;
        strip.addRect(QRectF(banner.widget->geometry()));
        return strip;
    }
    return BannerCard::shadow().outline(card.translated(banner.widget->pos()));
}

QRegion BannerLayer::inputRegion() const {
    return testAttribute(Qt::WA_TransparentForMouseEvents) ? QRegion() : mask();
}

void BannerLayer::updateInputRegion() {
    QRegion region;
    std::vector<ShadowUnderlay::Card> cards;
    const auto add = [&](const Banner& banner) {
        const QPainterPath shape = shapeOf(banner);
        region += coveringRegion(shape);
        if (banner.kind != BannerChoice::Kind::offline) {
            cards.push_back({shape.boundingRect(), std::clamp<qreal>(banner.presence, 0, 1)});
        }
    };
    if (shown_) {
        add(*shown_);
    }
    // Banners on their way out are still drawn, and the mask clips drawing too.
    for (const auto& banner : leaving_) {
        add(*banner);
    }
    shadows_->setCards(std::move(cards));
    region &= rect();
    if (region.isEmpty()) {
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        clearMask();
        return;
    }
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setMask(region);
}

void BannerLayer::followNetwork() {
    disconnect(networkConnection_);
    if (NetworkMonitor* network = store_.network()) {
        networkConnection_ = connect(network, &NetworkMonitor::isOnlineChanged, this,
                                     [this] { refresh(BannerMotion::networkEaseOut()); });
    }
}

void BannerLayer::startedBannerChanged() {
    restartStartedTimer();
    refresh(clearingMotion_.value_or(BannerMotion::spring()));
}

void BannerLayer::completedBannerChanged() {
    restartCompletedTimer();
    refresh(clearingMotion_.value_or(BannerMotion::spring()));
}

void BannerLayer::restartStartedTimer() {
    const bool running = startedTimer_.isActive();
    startedTimer_.stop();
    if (running) {
        clearStartedBanner();
    }
    if (contentShown_ && store_.startedBanner()) {
        startedTimer_.start();
    }
}

void BannerLayer::restartCompletedTimer() {
    const bool running = completedTimer_.isActive();
    completedTimer_.stop();
    if (running) {
        clearCompletedBanner();
    }
    if (contentShown_ && store_.completedBanner()) {
        completedTimer_.start();
    }
}

void BannerLayer::cancelTimers() {
    if (startedTimer_.isActive()) {
        startedTimer_.stop();
        clearStartedBanner();
    }
    if (completedTimer_.isActive()) {
        completedTimer_.stop();
        clearCompletedBanner();
    }
}

void BannerLayer::clearStartedBanner() {
    if (!storeAlive_) {
        return;
    }
    const std::optional<BannerMotion> outer = std::exchange(clearingMotion_, BannerMotion::standardEaseOut());
    storeAlive_->setStartedBanner(std::nullopt);
    clearingMotion_ = outer;
}

void BannerLayer::clearCompletedBanner() {
    if (!storeAlive_) {
        return;
    }
    const std::optional<BannerMotion> outer = std::exchange(clearingMotion_, BannerMotion::standardEaseOut());
    storeAlive_->setCompletedBanner(std::nullopt);
    clearingMotion_ = outer;
}

}  // namespace kestro
