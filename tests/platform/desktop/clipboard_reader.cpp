// Reads the desktop clipboard on the X11 platform each time a line arrives on
// its standard input, and prints the plain text it found (or "<none>") on a
// line of its own. Between reads its event loop runs, as the application's
// does, so it hears of other clients taking the clipboard.

#include "platform/desktop/Clipboard.h"

#include <unistd.h>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            QCoreApplication::quit();
            return;
        }
        const QString text = kestro::Clipboard::plainText().value_or(QStringLiteral("<none>"));
        std::printf("%s\n", text.toUtf8().constData());
        std::fflush(stdout);
    });
    return QGuiApplication::exec();
}
