#pragma once

#include "ui/design/QuilloButton.h"
#include "ui/screens/home/SaveButtonAppearance.h"

#include <QEasingCurve>
#include <QVariantAnimation>
#include <optional>

namespace kestro {

// The home screen's Save button: a QuilloButton that shows one of the three
// faces of SaveButtonAppearance, with its kind, enabled state and opacity.
// A change of appearance can cross-fade from the old face to the new one;
// the working face's indicator turns while it shows.
class SaveButton : public QuilloButton {
    Q_OBJECT

public:
    explicit SaveButton(QWidget* parent = nullptr);

    const SaveButtonAppearance& appearance() const { return appearance_; }
    // Takes the appearance at once, or, given a duration, cross-fades to it
    // along curve (the face, the fill and the opacity together).
    void setAppearance(const SaveButtonAppearance& appearance, const QEasingCurve& curve = QEasingCurve(),
                       int durationMs = 0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        Kind kind;
        QuilloButtonLabel label;
        qreal opacity;
    };

    QuilloButtonLabel labelFor(SaveButtonAppearance::Face face);
    void followSpinner();

    SaveButtonAppearance appearance_;
    std::optional<Look> from_;
    qreal progress_ = 1;
    QVariantAnimation transition_;
    QVariantAnimation spinner_;
    qreal spinnerPhase_ = 0;
};

}  // namespace kestro
