#include "ui/dialogs/FormatPickerDialog.h"

#include "store/FormatPickRequest.h"
#include "store/ShownText.h"
#include "ui/design/Background.h"
#include "ui/design/Fonts.h"
#include "ui/design/HairlineDivider.h"
#include "ui/design/LineIconButton.h"
#include "ui/design/Palette.h"
#include "ui/design/ParagraphView.h"
#include "ui/design/PlainButton.h"
#include "ui/design/Spacing.h"
#include "ui/design/ThumbnailBox.h"
#include "ui/design/TypeScale.h"
#include "ui/dialogs/FormatRow.h"
#include "ui/dialogs/RemoteImageLoader.h"
#include "ui/dialogs/Sheet.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIcon.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace kestro {

namespace {

constexpr int kHeaderPadding = Spacing::s20;
constexpr int kHeaderSpacing = Spacing::s16;
constexpr qreal kThumbnailCornerRadius = 8;
constexpr int kSectionListWidth = 180;
constexpr int kSectionListPadding = Spacing::s14;
constexpr int kSectionSpacing = Spacing::s4;
constexpr qreal kSectionPaddingX = Spacing::s12;
// Off the spacing scale, the picker's own: above and below a section's label.
constexpr qreal kSectionPaddingY = 9;
constexpr qreal kSectionCornerRadius = 8;
constexpr int kMainAreaMinimumHeight = 380;

QFont sectionFont(bool selected) {
    return Fonts::system(TypeScale::body, selected ? QFont::DemiBold : QFont::Medium);
}

QFont countFont() {
    return Fonts::system(TypeScale::caption, QFont::DemiBold);
}

}  // namespace

FormatPickerDialog::FormatPickerDialog(MediaInfo info, PickCallback onPick, QWidget* parent)
    : QDialog(parent), info_(std::move(info)), onPick_(std::move(onPick)) {
    makeSheet(*this, QSize(kWidth, kHeight));
    setObjectName(QStringLiteral("formatPicker"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    column->addWidget(new HairlineDivider);

    auto* main = new QWidget;
    main->setMinimumHeight(kMainAreaMinimumHeight);
    auto* mainRow = new QHBoxLayout(main);
    mainRow->setContentsMargins(0, 0, 0, 0);
    mainRow->setSpacing(0);
    mainRow->addWidget(makeSectionList());
    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Plain);
    separator->setLineWidth(1);
    separator->setFixedWidth(1);
    QPalette separatorPalette = separator->palette();
    separatorPalette.setColor(QPalette::WindowText, Palette::hairline());
    separator->setPalette(separatorPalette);
    mainRow->addWidget(separator);
    mainRow->addWidget(makeFormatList(), 1);
    column->addWidget(main, 1);

    showRows();

    if (info_.thumbnailURL) {
        thumbnailLoader_ = new RemoteImageLoader(this);
        connect(thumbnailLoader_, &RemoteImageLoader::loaded, this,
                [this](const QImage& image) { thumbnail_->setImage(image); });
        thumbnailLoader_->load(*info_.thumbnailURL);
    }
}

FormatPickerDialog::~FormatPickerDialog() = default;

FormatPickerDialog* FormatPickerDialog::create(const FormatPickRequest& request, PickCallback onPick,
                                               QWidget* parent) {
    return new FormatPickerDialog(request.info, std::move(onPick), parent);
}

QWidget* FormatPickerDialog::makeHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(kHeaderPadding, kHeaderPadding, kHeaderPadding, kHeaderPadding);
    row->setSpacing(kHeaderSpacing);

    thumbnail_ = new ThumbnailBox(QImage());
    thumbnail_->setCornerRadius(kThumbnailCornerRadius);
    thumbnail_->setFixedSize(kThumbnailSize);
    thumbnail_->setObjectName(QStringLiteral("pickerThumbnail"));
    row->addWidget(thumbnail_, 0, Qt::AlignVCenter);

    auto* title = new ParagraphView(shownText(info_.title),
                                    Fonts::system(TypeScale::headline, QFont::DemiBold), Palette::ink());
    title->setObjectName(QStringLiteral("pickerTitle"));
    title->setMaximumLines(1);
    auto* subtitle = new ParagraphView(shownText(formatPickerSubtitle(info_)),
                                       Fonts::system(TypeScale::footnote), Palette::inkMuted());
    subtitle->setObjectName(QStringLiteral("pickerSubtitle"));
    subtitle->setMaximumLines(1);
    // The two lines stay together, centred beside the thumbnail, however
    // tall the row is.
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addStretch(1);
    texts->addWidget(title);
    texts->addSpacing(Spacing::s4);
    texts->addWidget(subtitle);
    texts->addStretch(1);
    row->addLayout(texts, 1);

    auto* close = new LineIconButton(LineIcon(IconPaths::cancelCircle(), 0, true), QSize(18, 18),
                                     Palette::inkMuted(), QSize(28, 28));
    close->setObjectName(QStringLiteral("pickerClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    closeButton_ = close;
    row->addWidget(close, 0, Qt::AlignVCenter);
    return header;
}

QWidget* FormatPickerDialog::makeSectionList() {
    auto* list = new QWidget;
    list->setFixedWidth(kSectionListWidth);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(kSectionListPadding, kSectionListPadding, kSectionListPadding,
                               kSectionListPadding);
    column->setSpacing(kSectionSpacing);

    const int height =
        static_cast<int>(std::ceil(2 * kSectionPaddingY + QFontMetricsF(sectionFont(true)).height()));
    const QSize size(kSectionListWidth - 2 * kSectionListPadding, height);
    for (const FormatSection section : kFormatSections) {
        const QString label = formatSectionLabel(section);
        const QString count = QString::number(formatCount(info_.formats, section));
        auto* button =
            new PlainButton(size, [this, section, label, count](QPainter& painter, const QRectF& bounds) {
                const bool selected = section_ == section;
                painter.save();
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setRenderHint(QPainter::TextAntialiasing, true);
                if (selected) {
                    QPainterPath shape;
                    shape.addRoundedRect(bounds, kSectionCornerRadius, kSectionCornerRadius);
                    painter.fillPath(shape, Palette::surface());
                    painter.setPen(QPen(Palette::hairline(), 1));
                    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), kSectionCornerRadius - 0.5,
                                            kSectionCornerRadius - 0.5);
                }
                const QRectF content =
                    bounds.adjusted(kSectionPaddingX, kSectionPaddingY, -kSectionPaddingX, -kSectionPaddingY);
                painter.setFont(countFont());
                painter.setPen(Palette::inkMuted());
                painter.drawText(content, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, count);
                painter.setFont(sectionFont(selected));
                painter.setPen(selected ? Palette::ink() : Palette::inkSecondary());
                painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
                painter.restore();
            });
        button->setObjectName(QStringLiteral("section") + label);
        button->setText(label);
        button->setAccessibleName(label);
        connect(button, &QAbstractButton::clicked, this, [this, section] { setSection(section); });
        sectionButtons_.append(button);
        column->addWidget(button);
    }
    column->addStretch(1);
    return list;
}

QWidget* FormatPickerDialog::makeFormatList() {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    fillWithCanvas(*content);
    rowsLayout_ = new QVBoxLayout(content);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    rowsLayout_->addStretch(1);
    scroll->setWidget(content);
    fillWithCanvas(*scroll->viewport());
    return scroll;
}

void FormatPickerDialog::setSection(FormatSection section) {
    if (section_ == section) {
        return;
    }
    section_ = section;
    for (QAbstractButton* button : sectionButtons_) {
        button->update();
    }
    showRows();
}

QAbstractButton* FormatPickerDialog::sectionButton(FormatSection section) const {
    return sectionButtons_.value(static_cast<qsizetype>(section));
}

void FormatPickerDialog::showRows() {
    // Everything above the closing stretch goes.
    while (rowsLayout_->count() > 1) {
        QLayoutItem* item = rowsLayout_->takeAt(0);
        delete item->widget();
        delete item;
    }
    rows_.clear();
    int at = 0;
    for (const Format& format : filteredFormats(info_.formats, section_)) {
        if (at > 0) {
            rowsLayout_->insertWidget(at++, new HairlineDivider);
        }
        auto* row = new FormatRow(format);
        connect(row, &QAbstractButton::clicked, this, [this, row] { pick(row->format()); });
        rowsLayout_->insertWidget(at++, row);
        rows_.append(row);
    }
}

void FormatPickerDialog::pick(const Format& format) {
    if (picked_) {
        return;
    }
    picked_ = true;
    if (onPick_) {
        onPick_(format);
    }
    accept();
}

bool FormatPickerDialog::showsThumbnail() const {
    return !thumbnail_->showsPlaceholder();
}

bool FormatPickerDialog::isLoadingThumbnail() const {
    return thumbnailLoader_ != nullptr && thumbnailLoader_->isLoading();
}

}  // namespace kestro
