#include "ui/screens/home/WorkingVerbs.h"

namespace kestro {

const QStringList& WorkingVerbs::verbs() {
    static const QStringList verbs{
        QStringLiteral("Reading"),   QStringLiteral("Sniffing"),  QStringLiteral("Whirring"),
        QStringLiteral("Tinkering"), QStringLiteral("Scheming"),  QStringLiteral("Hatching"),
        QStringLiteral("Rummaging"), QStringLiteral("Conjuring"),
    };
    return verbs;
}

QString WorkingVerbs::text(int index) {
    return verbs().at(index) + QChar(0x2026);
}

int WorkingVerbs::next(int index) {
    return (index + 1) % kCount;
}

}  // namespace kestro
