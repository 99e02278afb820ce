// Kestro's entry point: one running instance per user, which every later
// launch hands its URLs to.

#include "platform/core/TerminationSignals.h"
#include "platform/desktop/OpenedURLs.h"
#include "platform/desktop/SingleInstance.h"
#include "ui/app/Application.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    kestro::Application::configureApplication();

    const QList<QUrl> urls = kestro::openedURLs(QApplication::arguments());
    kestro::SingleInstance instance;
    if (instance.listen() == kestro::SingleInstance::ListenResult::anotherIsRunning && instance.send(urls)) {
        return 0;
    }

    // The desktop's logout, `kill` and a terminal's Ctrl+C end Kestro as its
    // Quit command does, without the question. Caught from here on, before
    // the engine's interpreter starts (its signal module would take SIGINT
    // for itself if nobody had it); a signal that comes while the
    // application is being made is handled once the event loop runs.
    kestro::TerminationSignals endSignals;
    kestro::Application kestro;
    QObject::connect(&endSignals, &kestro::TerminationSignals::received, &kestro,
                     &kestro::Application::quitWithoutAsking);
    QObject::connect(&instance, &kestro::SingleInstance::received, &kestro, &kestro::Application::open);
    kestro.open(urls);
    return QApplication::exec();
}
