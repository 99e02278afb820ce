#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace kestro {

// One line of text that gives way when it is short of room: its font first
// shrinks, down to a smallest scale of its size, and what still does not fit
// is cut off with an ellipsis. Drawn at the left, centred vertically.
class ShrinkingLabel : public QWidget {
    Q_OBJECT

public:
    ShrinkingLabel(const QString& text, const QFont& font, const QColor& color, qreal minimumScale,
                   QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);

    struct Fit {
        QFont font;
        QString text;
    };
    // The font and text a line is drawn with in a width: at full size when
    // it fits; else at the largest scale, not below minimumScale, at which it
    // fits; else at minimumScale and elided.
    static Fit fit(const QString& text, const QFont& font, qreal width, qreal minimumScale);

    // What is drawn at the widget's current width.
    Fit shown() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QFont font_;
    QColor color_;
    qreal minimumScale_;
};

}  // namespace kestro
