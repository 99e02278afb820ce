#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

class QPainter;

namespace kestro {

// A compact chip: its text upper-cased in the system font at 11 semibold,
// tracked 0.4, padded 8 at the sides and 4 above and below, on a rounded
// rectangle of radius 6. Filled: white text on solid tint; otherwise tint
// text on tint at 8 % opacity. No outline; the chip hugs its text.
class Tag : public QWidget {
    Q_OBJECT

public:
    Tag(QString text, QColor tint, bool filled, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    const QColor& tint() const { return tint_; }
    void setTint(const QColor& tint);
    bool filled() const { return filled_; }
    void setFilled(bool filled);

    // The text as shown: upper-cased by the Unicode rules, whatever the
    // locale ("mp4" is MP4, "ß" is SS).
    static QString displayText(const QString& text);
    static QFont textFont();
    // The chip's natural size for a text.
    static QSizeF size(const QString& text);
    // Draws the chip into bounds.
    static void paint(QPainter& painter, const QRectF& bounds, const QString& text, const QColor& tint,
                      bool filled);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor tint_;
    bool filled_;
};

}  // namespace kestro
