#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

class QPainter;

namespace kestro {

// A small overline: the text upper-cased in the system font at 11 semibold,
// tracked 1.2, in its tint; no padding, no background.
class Eyebrow : public QWidget {
    Q_OBJECT

public:
    Eyebrow(QString text, QColor tint, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    const QColor& tint() const { return tint_; }
    void setTint(const QColor& tint);

    // The text as shown: upper-cased by the Unicode rules, whatever the locale.
    static QString displayText(const QString& text);
    static QFont textFont();
    static QSizeF size(const QString& text);
    // Draws the text at the left of bounds, centred vertically.
    static void paint(QPainter& painter, const QRectF& bounds, const QString& text, const QColor& tint);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor tint_;
};

}  // namespace kestro
