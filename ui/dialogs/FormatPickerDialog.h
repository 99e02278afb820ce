#pragma once

#include "engine/MediaInfo.h"
#include "ui/dialogs/FormatSection.h"

#include <QDialog>
#include <QList>
#include <functional>

class QAbstractButton;
class QVBoxLayout;

namespace kestro {

class FormatRow;
class RemoteImageLoader;
class ThumbnailBox;
struct FormatPickRequest;

// The format picker for a probed link: a sheet over the main window with
// the page's picture, title and uploader, its formats in three sections
// with their counts, and one row per format the desktop's player plays
// natively. A click on a row hands that format to the pick callback and
// closes the sheet; the close button and Escape close it without a pick.
// It deletes itself when it closes; the picture is fetched while it shows.
class FormatPickerDialog : public QDialog {
    Q_OBJECT

public:
    using PickCallback = std::function<void(const Format&)>;

    static constexpr int kWidth = 720;
    static constexpr int kHeight = 540;
    static constexpr QSize kThumbnailSize{96, 64};

    FormatPickerDialog(MediaInfo info, PickCallback onPick, QWidget* parent = nullptr);
    ~FormatPickerDialog() override;

    // The picker for a request, not yet shown.
    static FormatPickerDialog* create(const FormatPickRequest& request, PickCallback onPick, QWidget* parent);

    const MediaInfo& info() const { return info_; }

    FormatSection section() const { return section_; }
    void setSection(FormatSection section);

    QAbstractButton* sectionButton(FormatSection section) const;
    QAbstractButton* closeButton() const { return closeButton_; }
    // The rows of the selected section, in order.
    const QList<FormatRow*>& rows() const { return rows_; }

    // Whether the page's picture is shown, and whether it is still on its way.
    bool showsThumbnail() const;
    bool isLoadingThumbnail() const;

private:
    QWidget* makeHeader();
    QWidget* makeSectionList();
    QWidget* makeFormatList();
    void showRows();
    void pick(const Format& format);

    MediaInfo info_;
    PickCallback onPick_;
    FormatSection section_ = FormatSection::video;
    bool picked_ = false;

    ThumbnailBox* thumbnail_ = nullptr;
    RemoteImageLoader* thumbnailLoader_ = nullptr;
    QAbstractButton* closeButton_ = nullptr;
    QList<QAbstractButton*> sectionButtons_;
    QVBoxLayout* rowsLayout_ = nullptr;
    QList<FormatRow*> rows_;
};

}  // namespace kestro
