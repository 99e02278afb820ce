#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QPainter;

namespace kestro {

// Text that wraps to the width it is given, drawn leading-aligned in one
// font and colour. Its lines are the font's line spacing apart plus an extra
// amount, which may be negative (lines drawn closer); the widget is always
// tall enough for its last line, so nothing is cut off vertically. With a
// line limit, the last line allowed ends in an ellipsis when text is left.
// Line breaks in the text ("\n") start new lines.
class ParagraphView : public QWidget {
    Q_OBJECT

public:
    ParagraphView(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    // Extra space between lines, in points; 0 unless set.
    void setLineSpacing(qreal extra);
    qreal lineSpacing() const { return lineSpacing_; }
    // At most this many lines; 0 (the default) for no limit.
    void setMaximumLines(int lines);
    int maximumLines() const { return maximumLines_; }

    // The lines the text takes at a width, the last one elided when the
    // limit cuts the text.
    static QStringList lines(const QString& text, const QFont& font, qreal width, int maximumLines);
    // The height of that many lines.
    static qreal height(int lineCount, const QFont& font, qreal lineSpacing);

    // The lines shown at the widget's current width.
    QStringList shownLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // lines() at a width, kept for the last few widths asked: layouts ask
    // for the same heights many times over, at the width they offer and at
    // the widget's natural width. Forgotten, with the natural width, when
    // the text, the font or the line limit changes.
    const QStringList& linesAt(qreal width) const;
    void forgetLines();

    struct LaidOut {
        qreal width;
        QStringList lines;
    };

    QString text_;
    QColor color_;
    qreal lineSpacing_ = 0;
    int maximumLines_ = 0;
    mutable QList<LaidOut> laidOut_;
    mutable std::optional<int> naturalWidth_;
};

}  // namespace kestro
