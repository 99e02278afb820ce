#include "ui/design/SectionHeader.h"

#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/TypeScale.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <algorithm>

namespace kestro {

namespace {

// Distance from a widget's top to the baseline of a line of its font
// centred vertically in it.
int baselineOf(const QWidget& widget, int height) {
    const QFontMetrics metrics(widget.font());
    return (height - metrics.height()) / 2 + metrics.ascent();
}

}  // namespace

SectionHeader::SectionHeader(const QString& title, QWidget* trailing, QWidget* parent)
    : QWidget(parent), title_(new QLabel(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(Fonts::system(TypeScale::sectionTitle, QFont::DemiBold));
    QPalette colors = title_->palette();
    colors.setColor(QPalette::WindowText, Palette::ink());
    title_->setPalette(colors);
    title_->setText(title);
    setTrailing(trailing);
}

QString SectionHeader::title() const {
    return title_->text();
}

void SectionHeader::setTitle(const QString& title) {
    title_->setText(title);
    updateGeometry();
    place();
}

void SectionHeader::setTrailing(QWidget* trailing) {
    if (trailing_ == trailing) {
        return;
    }
    delete trailing_;
    trailing_ = trailing;
    if (trailing_ != nullptr) {
        trailing_->setParent(this);
        trailing_->show();
    }
    updateGeometry();
    place();
}

int SectionHeader::spacing() const {
    return style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this);
}

SectionHeader::Row SectionHeader::row() const {
    const int titleHeight = title_->sizeHint().height();
    const int titleBaseline = baselineOf(*title_, titleHeight);
    if (trailing_ == nullptr) {
        return {titleBaseline, titleHeight};
    }
    const int trailingHeight = trailing_->sizeHint().height();
    const int trailingBaseline = baselineOf(*trailing_, trailingHeight);
    const int baseline = std::max(titleBaseline, trailingBaseline);
    const int height =
        std::max(baseline - titleBaseline + titleHeight, baseline - trailingBaseline + trailingHeight);
    return {baseline, height};
}

QSize SectionHeader::sizeHint() const {
    int width = title_->sizeHint().width();
    if (trailing_ != nullptr) {
        width += spacing() + trailing_->sizeHint().width();
    }
    return {width, row().height};
}

QSize SectionHeader::minimumSizeHint() const {
    return {0, row().height};
}

void SectionHeader::place() {
    const Row line = row();
    const QSize titleSize = title_->sizeHint();
    title_->setGeometry(0, line.baseline - baselineOf(*title_, titleSize.height()), titleSize.width(),
                        titleSize.height());
    if (trailing_ != nullptr) {
        const QSize trailingSize = trailing_->sizeHint();
        trailing_->setGeometry(width() - trailingSize.width(),
                               line.baseline - baselineOf(*trailing_, trailingSize.height()),
                               trailingSize.width(), trailingSize.height());
    }
}

void SectionHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

bool SectionHeader::event(QEvent* event) {
    // A trailing widget that changes its size moves with it.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

}  // namespace kestro
