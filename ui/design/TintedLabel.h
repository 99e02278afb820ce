#pragma once

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

class QPainter;

namespace kestro {

// What Eyebrow and Tag have in common: one line of text, upper-cased, in the
// system font at 11 semibold with some tracking, drawn in a tint inside some
// padding. The widget hugs the text and its padding; anything behind the
// text is for the subclass to paint.
class TintedLabel : public QWidget {
    Q_OBJECT

public:
    const QString& text() const { return text_; }
    void setText(const QString& text);
    const QColor& tint() const { return tint_; }
    void setTint(const QColor& tint);

    // The text as shown: upper-cased by the Unicode rules, whatever the
    // locale ("mp4" is MP4, "ß" is SS).
    static QString displayText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    TintedLabel(QString text, QColor tint, qreal tracking, const QMarginsF& padding, QWidget* parent);

    // The label font with the given tracking.
    static QFont fontWithTracking(qreal tracking);
    // The natural size of a text in that font, padding included.
    static QSizeF naturalSize(const QString& text, qreal tracking, const QMarginsF& padding);
    // Draws the text in colour inside bounds less padding, at the left and
    // centred vertically. Leaves the painter as it was.
    static void paintText(QPainter& painter, const QRectF& bounds, const QString& text, const QColor& color,
                          qreal tracking, const QMarginsF& padding);

private:
    QString text_;
    QColor tint_;
    qreal tracking_;
    QMarginsF padding_;
};

}  // namespace kestro
