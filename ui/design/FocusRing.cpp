#include "ui/design/FocusRing.h"

#include "ui/design/Palette.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>

namespace kestro {

namespace {

constexpr char kRingProperty[] = "kestroFocusRing";

bool isActivationKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

// Whether the user is moving through the window with Tab: set by a Tab or
// Backtab press, cleared by any other key or a mouse press. Qt also gives
// the Tab reason when it hands the focus on from a widget that goes away,
// which is no reason to show a ring.
class TabNavigation final : public QObject {
public:
    static TabNavigation& instance() {
        static auto* navigation = new TabNavigation(QCoreApplication::instance());
        return *navigation;
    }

    bool active() const { return active_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                active_ = key == Qt::Key_Tab || key == Qt::Key_Backtab;
                break;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                active_ = false;
                break;
            default:
                break;
        }
        return false;
    }

private:
    explicit TabNavigation(QObject* application) : QObject(application) {
        if (application != nullptr) {
            application->installEventFilter(this);
        }
    }

    bool active_ = false;
};

}  // namespace

FocusRing::FocusRing(QWidget& target, Shape shape)
    : QWidget(&target), target_(&target), shape_(std::move(shape)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoChildEventsForParent);
    setFocusPolicy(Qt::NoFocus);
    hide();
    target.installEventFilter(this);
    target.setProperty(kRingProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    // Once moved to the target's parent the ring is no longer the target's
    // child; it goes with the target all the same.
    connect(&target, &QObject::destroyed, this, &QObject::deleteLater);
    TabNavigation::instance();
}

FocusRing::Shape FocusRing::roundedRect(qreal radius) {
    return [radius](const QWidget& target) {
        QPainterPath path;
        path.addRoundedRect(QRectF(target.rect()), radius, radius);
        return path;
    };
}

FocusRing::Shape FocusRing::capsule() {
    return [](const QWidget& target) {
        const QRectF bounds(target.rect());
        const qreal radius = std::min(bounds.width(), bounds.height()) / 2;
        QPainterPath path;
        path.addRoundedRect(bounds, radius, radius);
        return path;
    };
}

FocusRing* FocusRing::attach(QWidget& target, Shape shape) {
    if (FocusRing* existing = of(target)) {
        existing->setShape(std::move(shape));
        return existing;
    }
    return new FocusRing(target, std::move(shape));
}

FocusRing* FocusRing::of(const QWidget& target) {
    return qobject_cast<FocusRing*>(target.property(kRingProperty).value<QObject*>());
}

bool FocusRing::showsFor(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

QPainterPath FocusRing::band(const QPainterPath& shape) {
    QPainterPathStroker stroker;
    stroker.setWidth(2 * kWidth);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(shape).united(shape).subtracted(shape);
}

void FocusRing::setShape(Shape shape) {
    shape_ = std::move(shape);
    refresh();
}

void FocusRing::refresh() {
    if (showing_) {
        place();
        update();
    }
}

void FocusRing::showWhileFocused() {
    if (target_ != nullptr && target_->hasFocus()) {
        showRing();
    }
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched != target_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::FocusIn:
            if (showsFor(static_cast<QFocusEvent*>(event)->reason()) && TabNavigation::instance().active()) {
                showRing();
            } else {
                hideRing();
            }
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
        case QEvent::ParentAboutToChange:
            hideRing();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ZOrderChange:
            refresh();
            break;
        case QEvent::ShortcutOverride:
            // Return on a focused button is the button's, not a shortcut's.
            if (qobject_cast<QAbstractButton*>(target_) != nullptr &&
                isActivationKey(*static_cast<QKeyEvent*>(event))) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (auto* button = qobject_cast<QAbstractButton*>(target_);
                button != nullptr && button->isEnabled() &&
                isActivationKey(*static_cast<QKeyEvent*>(event))) {
                if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
                    button->click();
                }
                return true;
            }
            break;
        default:
            break;
    }
    return false;
}

void FocusRing::showRing() {
    QWidget* host = target_ != nullptr ? target_->parentWidget() : nullptr;
    if (host == nullptr) {
        return;
    }
    if (parentWidget() != host) {
        setParent(host);
    }
    showing_ = true;
    place();
    show();
    raise();
    update();
}

void FocusRing::hideRing() {
    if (!showing_) {
        return;
    }
    showing_ = false;
    hide();
}

void FocusRing::place() {
    if (target_ == nullptr) {
        return;
    }
    const int room = static_cast<int>(std::ceil(kWidth));
    setGeometry(target_->geometry().adjusted(-room, -room, room, room));
}

void FocusRing::paintEvent(QPaintEvent*) {
    if (target_ == nullptr || !shape_) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int room = static_cast<int>(std::ceil(kWidth));
    painter.translate(room, room);
    painter.fillPath(band(shape_(*target_)), Palette::accent());
}

}  // namespace kestro
