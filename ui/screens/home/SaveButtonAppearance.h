#pragma once

#include "ui/design/QuilloButtonStyle.h"

namespace kestro {

// What the home screen's Save button looks like and whether it can be
// pressed, from the screen's state alone.
struct SaveButtonAppearance {
    enum class Face {
        save,     // "Save" and the arrow
        working,  // the activity indicator alone
        saved,    // the check mark and "Saved"
    };

    Face face = Face::save;
    QuilloButtonStyle::Kind kind = QuilloButtonStyle::Kind::primary;
    bool enabled = false;
    qreal opacity = 0.5;

    // The confirmation wins over the working state; the button takes a
    // press only with text in the field and neither of the two showing. An
    // empty field dims it, except under the confirmation, which shows at
    // full strength although the field has just been emptied.
    static SaveButtonAppearance forState(bool fieldEmpty, bool working, bool startedConfirm);

    friend bool operator==(const SaveButtonAppearance&, const SaveButtonAppearance&) = default;
};

}  // namespace kestro
