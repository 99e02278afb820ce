#include "store/DownloadProgressState.h"

#include <algorithm>

namespace kestro {

namespace {

// Stores the value and emits the signal when it differs from the old one.
template <typename T>
void assign(DownloadProgressState* owner, T& field, const T& value,
            void (DownloadProgressState::*changed)()) {
    if (field == value) {
        return;
    }
    field = value;
    Q_EMIT(owner->*changed)();
}

template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

DownloadProgressState::DownloadProgressState(QUrl url, QString formatID, QString formatLabel, QObject* parent)
    : QObject(parent),
      id_(QUuid::createUuid()),
      url_(std::move(url)),
      formatID_(std::move(formatID)),
      title_(formatLabel),
      formatLabel_(std::move(formatLabel)) {
}

void DownloadProgressState::setTitle(const QString& title) {
    assign(this, title_, title, &DownloadProgressState::titleChanged);
}

void DownloadProgressState::setFormatLabel(const QString& label) {
    assign(this, formatLabel_, label, &DownloadProgressState::formatLabelChanged);
}

void DownloadProgressState::setBytesDone(std::int64_t bytes) {
    assign(this, bytesDone_, bytes, &DownloadProgressState::bytesDoneChanged);
}

void DownloadProgressState::setBytesTotal(std::optional<std::int64_t> bytes) {
    assign(this, bytesTotal_, bytes, &DownloadProgressState::bytesTotalChanged);
}

void DownloadProgressState::setSpeedBytesPerSecond(std::optional<double> speed) {
    assign(this, speedBytesPerSecond_, speed, &DownloadProgressState::speedBytesPerSecondChanged);
}

void DownloadProgressState::setEtaSeconds(std::optional<double> seconds) {
    assign(this, etaSeconds_, seconds, &DownloadProgressState::etaSecondsChanged);
}

void DownloadProgressState::setFragmentIndex(std::optional<std::int64_t> index) {
    assign(this, fragmentIndex_, index, &DownloadProgressState::fragmentIndexChanged);
}

void DownloadProgressState::setFragmentCount(std::optional<std::int64_t> count) {
    assign(this, fragmentCount_, count, &DownloadProgressState::fragmentCountChanged);
}

void DownloadProgressState::setState(const ItemState& state) {
    assign(this, state_, state, &DownloadProgressState::stateChanged);
}

void DownloadProgressState::setLocalFileURL(const std::optional<QUrl>& url) {
    assign(this, localFileURL_, url, &DownloadProgressState::localFileURLChanged);
}

void DownloadProgressState::apply(const DownloadEvent& event) {
    std::visit(Overloaded{
                   [this](const DownloadStarted& started) {
                       setTitle(started.info.title);
                       setState(ItemState::running());
                   },
                   [this](const DownloadProgress& progress) {
                       setBytesDone(progress.bytesDone);
                       setBytesTotal(progress.bytesTotal);
                       setSpeedBytesPerSecond(progress.speed);
                       setEtaSeconds(progress.eta);
                       setFragmentIndex(progress.fragmentIndex);
                       setFragmentCount(progress.fragmentCount);
                   },
                   [this](const DownloadPostProcessing& postProcessing) {
                       setState(ItemState::postProcessing(postProcessing.stage));
                   },
                   // What the file means for the library is the queue's
                   // business (its journal); the row shows nothing of it.
                   [](const DownloadFileWritten&) {},
                   [this](const DownloadFinished& finished) {
                       setLocalFileURL(finished.fileURL);
                       setState(ItemState::done());
                   },
               },
               event);
}

std::optional<double> DownloadProgressState::fraction() const {
    if (fragmentIndex_ && fragmentCount_ && *fragmentCount_ >= 1) {
        return std::min(static_cast<double>(*fragmentIndex_) / static_cast<double>(*fragmentCount_), 1.0);
    }
    if (bytesTotal_ && *bytesTotal_ >= 1) {
        return static_cast<double>(bytesDone_) / static_cast<double>(*bytesTotal_);
    }
    return std::nullopt;
}

}  // namespace kestro
