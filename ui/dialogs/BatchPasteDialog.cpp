#include "ui/dialogs/BatchPasteDialog.h"

#include "platform/desktop/Clipboard.h"
#include "store/LinkRule.h"
#include "store/Store.h"
#include "ui/design/Background.h"
#include "ui/design/Eyebrow.h"
#include "ui/design/Fonts.h"
#include "ui/design/HairlineDivider.h"
#include "ui/design/Palette.h"
#include "ui/design/ParagraphView.h"
#include "ui/design/PlainButton.h"
#include "ui/design/QuilloButton.h"
#include "ui/design/QuilloButtonLabel.h"
#include "ui/design/ShrinkingLabel.h"
#include "ui/design/Spacing.h"
#include "ui/design/TypeScale.h"
#include "ui/dialogs/Sheet.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace kestro {

namespace {

constexpr int kPadding = Spacing::s20;
constexpr int kCloseBox = 36;
constexpr qreal kCloseGlyph = 14;
constexpr qreal kButtonGlyph = 12;
constexpr qreal kButtonLabelSpacing = Spacing::s6;

QuilloButtonLabel queueLabel(qsizetype count) {
    return QuilloButtonLabel()
        .setSpacing(kButtonLabelSpacing)
        .addText(QStringLiteral("Queue %1").arg(count))
        .addIcon(LineIcon(IconPaths::arrowRight(), 1.6, false), QSizeF(kButtonGlyph, kButtonGlyph));
}

}  // namespace

BatchPasteDialog::BatchPasteDialog(Store& store, QWidget* parent) : QDialog(parent), store_(store) {
    makeSheet(*this, QSize(kWidth, kHeight));
    setObjectName(QStringLiteral("batchPaste"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    column->addWidget(new HairlineDivider);

    auto* well = new QWidget;
    fillBackground(*well, Palette::surface());
    auto* wellLayout = new QVBoxLayout(well);
    wellLayout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    editor_ = new QPlainTextEdit;
    editor_->setObjectName(QStringLiteral("batchEditor"));
    editor_->setFrameShape(QFrame::NoFrame);
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setFont(Fonts::monospaced(TypeScale::body));
    QPalette editorPalette = editor_->palette();
    editorPalette.setColor(QPalette::Base, Palette::surface());
    editorPalette.setColor(QPalette::Text, Palette::ink());
    editor_->setPalette(editorPalette);
    editor_->viewport()->setAutoFillBackground(false);
    wellLayout->addWidget(editor_);
    column->addWidget(well, 1);

    column->addWidget(new HairlineDivider);
    column->addWidget(makeFooter());

    connect(editor_, &QPlainTextEdit::textChanged, this, &BatchPasteDialog::recount);
    recount();
    editor_->setFocus();
}

BatchPasteDialog* BatchPasteDialog::create(Store& store, QWidget* parent) {
    return new BatchPasteDialog(store, parent);
}

QString BatchPasteDialog::countText(qsizetype count) {
    return QString::number(count) +
           (count == 1 ? QStringLiteral(" link detected") : QStringLiteral(" links detected"));
}

QWidget* BatchPasteDialog::makeHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(Spacing::s4);
    texts->addWidget(new Eyebrow(QStringLiteral("Batch"), Palette::inkMuted()), 0, Qt::AlignLeft);
    auto* title = new QLabel(QStringLiteral("Paste many links"));
    title->setFont(Fonts::titleFont());
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, Palette::ink());
    title->setPalette(titlePalette);
    texts->addWidget(title);
    row->addLayout(texts);
    row->addStretch(1);

    auto* close = new PlainButton(QSize(kCloseBox, kCloseBox), [](QPainter& painter, const QRectF& bounds) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Palette::hairline(), 1));
        painter.setBrush(Palette::surface());
        painter.drawEllipse(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.restore();
        QRectF glyph(0, 0, kCloseGlyph, kCloseGlyph);
        glyph.moveCenter(bounds.center());
        LineIcon(IconPaths::close(), 1.6, false).paint(painter, glyph, Palette::ink());
    });
    close->setObjectName(QStringLiteral("batchClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    closeButton_ = close;
    row->addWidget(close, 0, Qt::AlignVCenter);
    return header;
}

QWidget* BatchPasteDialog::makeFooter() {
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(Spacing::s12);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(Spacing::s2);
    countLine_ = new ShrinkingLabel(countText(0), Fonts::system(TypeScale::body, QFont::DemiBold),
                                    Palette::ink(), kCountMinimumScale);
    countLine_->setObjectName(QStringLiteral("batchCount"));
    texts->addWidget(countLine_);
    // Wraps rather than loses its end when the queue button's count grows.
    hintLine_ = new ParagraphView(QStringLiteral("One per line \u00b7 saved at your default quality"),
                                  Fonts::system(TypeScale::caption), Palette::inkMuted());
    hintLine_->setObjectName(QStringLiteral("batchHint"));
    texts->addWidget(hintLine_);
    // The text column gives way when the row is short of room.
    row->addLayout(texts, 1);
    row->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));

    pasteButton_ = new QuilloButton(
        QuilloButton::Kind::secondary,
        QuilloButtonLabel()
            .setSpacing(kButtonLabelSpacing)
            .addIcon(LineIcon(IconPaths::clipboard(), 1.6, false), QSizeF(kButtonGlyph, kButtonGlyph))
            .addText(QStringLiteral("Paste")));
    pasteButton_->setObjectName(QStringLiteral("batchPasteButton"));
    connect(pasteButton_, &QAbstractButton::clicked, this, &BatchPasteDialog::paste);
    row->addWidget(pasteButton_, 0, Qt::AlignVCenter);

    queueButton_ = new QuilloButton(QuilloButton::Kind::primary, queueLabel(0));
    queueButton_->setObjectName(QStringLiteral("batchQueueButton"));
    connect(queueButton_, &QAbstractButton::clicked, this, &BatchPasteDialog::queue);
    row->addWidget(queueButton_, 0, Qt::AlignVCenter);
    return footer;
}

void BatchPasteDialog::recount() {
    // Counted once per edit, by the rule the store queues by.
    linkCount_ = kestro::linkCount(editor_->toPlainText());
    countLine_->setText(countText(linkCount_));
    queueButton_->setLabel(queueLabel(linkCount_));
    queueButton_->setEnabled(linkCount_ > 0);
    queueButton_->setOpacity(linkCount_ > 0 ? 1.0 : kDisabledOpacity);
}

void BatchPasteDialog::paste() {
    const std::optional<QString> text = Clipboard::plainText();
    // A clipboard without text, or with an empty one, leaves what was typed.
    if (!text || text->isEmpty()) {
        return;
    }
    editor_->setPlainText(*text);
}

void BatchPasteDialog::queue() {
    if (linkCount_ == 0) {
        return;
    }
    store_.enqueueBatch(editor_->toPlainText());
    accept();
}

}  // namespace kestro
