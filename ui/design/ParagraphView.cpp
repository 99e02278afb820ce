#include "ui/design/ParagraphView.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace kestro {

ParagraphView::ParagraphView(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), text_(text), color_(color) {
    setFont(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text_);
}

void ParagraphView::setText(const QString& text) {
    if (text_ == text) {
        return;
    }
    text_ = text;
    forgetLines();
    setAccessibleName(text_);
    updateGeometry();
    update();
}

void ParagraphView::setLineSpacing(qreal extra) {
    lineSpacing_ = extra;
    updateGeometry();
    update();
}

void ParagraphView::setMaximumLines(int lines) {
    maximumLines_ = std::max(0, lines);
    forgetLines();
    updateGeometry();
    update();
}

QStringList ParagraphView::lines(const QString& text, const QFont& font, qreal width, int maximumLines) {
    QString laidOut = text;
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    QList<QTextLine> found;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(width, 1));
        found.append(line);
    }
    layout.endLayout();

    const auto lineText = [&](qsizetype start, qsizetype length) {
        QString part = laidOut.mid(start, length);
        while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator)) {
            part.chop(1);
        }
        return part;
    };

    QStringList result;
    const bool cut = maximumLines > 0 && found.size() > maximumLines;
    const qsizetype kept = cut ? maximumLines : found.size();
    for (qsizetype i = 0; i < kept; ++i) {
        const QTextLine& line = found.at(i);
        if (cut && i == kept - 1) {
            QString rest = laidOut.mid(line.textStart());
            rest.replace(QChar::LineSeparator, u' ');
            result.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
        } else {
            result.append(lineText(line.textStart(), line.textLength()));
        }
    }
    if (result.isEmpty()) {
        result.append(QString());
    }
    return result;
}

qreal ParagraphView::height(int lineCount, const QFont& font, qreal lineSpacing) {
    const QFontMetricsF metrics(font);
    const int count = std::max(1, lineCount);
    return (count - 1) * (metrics.lineSpacing() + lineSpacing) + metrics.height();
}

const QStringList& ParagraphView::linesAt(qreal width) const {
    constexpr qsizetype kKeptWidths = 4;
    for (const LaidOut& known : laidOut_) {
        if (known.width == width) {
            return known.lines;
        }
    }
    if (laidOut_.size() == kKeptWidths) {
        laidOut_.removeFirst();
    }
    laidOut_.append({width, lines(text_, font(), width, maximumLines_)});
    return laidOut_.last().lines;
}

void ParagraphView::forgetLines() {
    laidOut_.clear();
    naturalWidth_.reset();
}

void ParagraphView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        forgetLines();
    }
    QWidget::changeEvent(event);
}

QStringList ParagraphView::shownLines() const {
    return linesAt(width());
}

int ParagraphView::heightForWidth(int width) const {
    // Layouts ask at the width they offer, which may be more than the widget takes.
    const QStringList& shown = linesAt(std::min(width, maximumWidth()));
    return static_cast<int>(std::ceil(height(int(shown.size()), font(), lineSpacing_)));
}

QSize ParagraphView::sizeHint() const {
    // Every hard line at its natural width.
    if (!naturalWidth_) {
        const QFontMetricsF metrics(font());
        const QStringList hardLines = text_.split(u'\n');
        qreal natural = 0;
        for (const QString& line : hardLines) {
            natural = std::max(natural, metrics.horizontalAdvance(line));
        }
        naturalWidth_ = static_cast<int>(std::ceil(natural));
    }
    const int width = *naturalWidth_;
    return {std::min(width, maximumWidth()), heightForWidth(width)};
}

QSize ParagraphView::minimumSizeHint() const {
    return {0, static_cast<int>(std::ceil(height(1, font(), lineSpacing_)))};
}

void ParagraphView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font());
    painter.setPen(color_);
    const QFontMetricsF metrics(font());
    const QStringList& shown = linesAt(width());
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const qreal baseline = i * (metrics.lineSpacing() + lineSpacing_) + metrics.ascent();
        const qreal x = rightToLeft ? width() - metrics.horizontalAdvance(shown.at(i)) : 0;
        painter.drawText(QPointF(x, baseline), shown.at(i));
    }
}

}  // namespace kestro
