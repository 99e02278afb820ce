// Kestro's entry point: one running instance per user, which every later
// launch hands its URLs to.

#include "platform/OpenedURLs.h"
#include "platform/SingleInstance.h"
#include "ui/KestroMacApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    kestro::KestroMacApp::configureApplication();

    const QList<QUrl> urls = kestro::openedURLs(QApplication::arguments());
    kestro::SingleInstance instance;
    if (instance.listen() == kestro::SingleInstance::ListenResult::anotherIsRunning && instance.send(urls)) {
        return 0;
    }

    kestro::KestroMacApp kestro;
    QObject::connect(&instance, &kestro::SingleInstance::received, &kestro, &kestro::KestroMacApp::open);
    kestro.open(urls);
    return QApplication::exec();
}
