#pragma once

#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIcon.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

class QPainter;

namespace kestro {

// What a QuilloButtonStyle button shows: a row of texts, line icons and
// custom-drawn pieces (a glyph, an activity indicator), centred on one line
// and drawn in the foreground colour the style chooses.
//
//     QuilloButtonLabel().addIcon(LineIcon(IconPaths::clipboard(), 1.6, false), {13, 13})
//                        .addText(QStringLiteral("Paste & save"))
class QuilloButtonLabel {
public:
    // Draws a custom piece into its box in the label's foreground colour.
    using Painter = std::function<void(QPainter& painter, const QRectF& box, const QColor& foreground)>;

    QuilloButtonLabel() = default;
    // A label of one text.
    explicit QuilloButtonLabel(const QString& text);

    // A text in the button's own font (headlineFont unless the button says otherwise).
    QuilloButtonLabel& addText(const QString& text);
    // A text in a font of its own.
    QuilloButtonLabel& addText(const QString& text, const QFont& font);
    // A line icon in a frame of the given size.
    QuilloButtonLabel& addIcon(const LineIcon& icon, const QSizeF& frame);
    // A piece of the given size drawn by paint.
    QuilloButtonLabel& addCustom(const QSizeF& size, Painter paint);

    // Space between neighbouring pieces; 8 unless set.
    QuilloButtonLabel& setSpacing(qreal spacing);
    qreal spacing() const { return spacing_; }
    // Extra space before the first piece and after the last; 0 unless set.
    QuilloButtonLabel& setHorizontalPadding(qreal padding);
    qreal horizontalPadding() const { return horizontalPadding_; }

    bool isEmpty() const { return items_.isEmpty(); }
    // The texts, in order and separated by spaces (for accessibility).
    QString plainText() const;

    // The natural size of the row, with texts not given a font of their own
    // in defaultFont.
    QSizeF size(const QFont& defaultFont) const;

    // Draws the row at its natural size, centred in rect.
    void paint(QPainter& painter, const QRectF& rect, const QFont& defaultFont,
               const QColor& foreground) const;

private:
    struct Item {
        enum class Type { text, icon, custom };
        Type type = Type::text;
        QString text;
        std::optional<QFont> font;
        std::optional<LineIcon> icon;
        Painter paint;
        QSizeF size;
    };

    QSizeF itemSize(const Item& item, const QFont& defaultFont) const;

    QList<Item> items_;
    qreal spacing_ = 8;
    qreal horizontalPadding_ = 0;
};

}  // namespace kestro
