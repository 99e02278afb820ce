#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <csignal>

class QSocketNotifier;

namespace kestro {

// The signals by which the desktop or a terminal asks a program to end:
// SIGTERM (a logout, `kill`), SIGINT (Ctrl+C) and SIGHUP (the session or the
// terminal going away). While the object lives, each of them is caught and
// reported by received() on the thread that made it, from its event loop,
// in place of ending the process at once. The handler itself only writes the
// signal's number to a pipe that a socket notifier reads.
//
// At most one object lives at a time; the handlers it replaced come back
// when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // SIGTERM, SIGINT and SIGHUP.
    static QList<int> caught();
    // "SIGTERM", "SIGINT", "SIGHUP"; "signal N" for another.
    static QString name(int signal);

    // False when the pipe could not be made: the signals then end the
    // process as they would without this object.
    bool isCatching() const { return notifier_ != nullptr; }

Q_SIGNALS:
    void received(int signal);

private:
    void readPending();

    int readEnd_ = -1;
    int writeEnd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    struct Replaced {
        int signal = 0;
        struct sigaction action {};
    };
    QList<Replaced> replaced_;
};

}  // namespace kestro
