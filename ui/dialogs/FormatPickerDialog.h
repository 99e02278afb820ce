#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace kestro {

struct Format;
struct FormatPickRequest;

// The format picker for a probed link, made for the main view to present:
// a sheet, not yet shown, that deletes itself when it closes. The main view
// writes the store when it goes away, however it goes.
class FormatPickerDialog {
public:
    FormatPickerDialog() = delete;

    static constexpr int kWidth = 720;
    static constexpr int kHeight = 540;

    // Offers the request's formats, starting from `defaultsTo`, and calls
    // `onPick` with the chosen one.
    static QDialog* create(const FormatPickRequest& request, const QString& defaultsTo,
                           const std::function<void(const Format&)>& onPick, QWidget* parent);
};

}  // namespace kestro
