#include "ui/screens/home/SaveButtonAppearance.h"

namespace kestro {

SaveButtonAppearance SaveButtonAppearance::forState(bool fieldEmpty, bool working, bool startedConfirm) {
    SaveButtonAppearance appearance;
    appearance.face = startedConfirm ? Face::saved : working ? Face::working : Face::save;
    appearance.kind = startedConfirm ? QuilloButtonStyle::Kind::success : QuilloButtonStyle::Kind::primary;
    appearance.enabled = !fieldEmpty && !working && !startedConfirm;
    appearance.opacity = fieldEmpty && !startedConfirm ? 0.5 : 1.0;
    return appearance;
}

}  // namespace kestro
