#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <optional>

namespace kestro {

// A button without decoration whose label is one line of text on a capsule:
// padded by the given amounts, filled, and optionally outlined by a 1-wide
// line inside its edge. Used for the quality chips and the pill's "Use".
// It takes focus by Tab only and shows the focus ring then.
class CapsuleButton : public QAbstractButton {
    Q_OBJECT

public:
    struct Look {
        QColor fill;
        QColor text;
        std::optional<QColor> outline;
        friend bool operator==(const Look&, const Look&) = default;
    };

    CapsuleButton(const QString& text, const QFont& font, qreal horizontalPadding, qreal verticalPadding,
                  Look look, QWidget* parent = nullptr);

    const Look& look() const { return look_; }
    void setLook(const Look& look);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal horizontalPadding_;
    qreal verticalPadding_;
    Look look_;
};

}  // namespace kestro
