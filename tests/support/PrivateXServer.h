#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <memory>

namespace kestro::test {

// A private X server (Xvfb on a free display), started for a test and
// stopped with it, for the programs a test runs on the X11 platform.
class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", or empty when the server did not start.
    const QString& display() const { return display_; }

    // This process's environment with the display, and Qt on X11.
    QProcessEnvironment environment() const;

    // Another X client (xclip) that takes the clipboard with `text` and holds
    // it until someone else takes it, or the process is ended; started, or
    // not running when xclip could not start.
    std::unique_ptr<QProcess> takeClipboard(const QString& text) const;

private:
    QProcess server_;
    QString display_;
};

}  // namespace kestro::test
