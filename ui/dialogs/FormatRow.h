#pragma once

#include "engine/Format.h"
#include "ui/design/Spacing.h"

#include <QAbstractButton>

namespace kestro {

// One format in the picker's list, the whole padded row a button: its label
// over its extension tag and, when known, its size; the download glyph at
// the trailing edge. Takes the width it is given.
class FormatRow : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kPadding = Spacing::s14;
    static constexpr int kSpacing = Spacing::s14;
    static constexpr int kGlyph = 18;

    explicit FormatRow(Format format, QWidget* parent = nullptr);

    const Format& format() const { return format_; }

    // The size as shown beside the tag; empty when the size is not known.
    QString sizeText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Format format_;
};

}  // namespace kestro
