// Kestro's entry point: one running instance per user, which every later
// launch hands its URLs to.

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

    kestro::Application kestro;
    QObject::connect(&instance, &kestro::SingleInstance::received, &kestro, &kestro::Application::open);
    kestro.open(urls);
    return QApplication::exec();
}
