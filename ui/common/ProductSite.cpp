#include "ui/common/ProductSite.h"

namespace kestro {

QUrl ProductSite::base() {
    return QUrl(QStringLiteral(KESTRO_SITE_URL));
}

QUrl ProductSite::page(const QString& path) {
    QUrl url = base();
    QString basePath = url.path();
    while (basePath.endsWith(QLatin1Char('/'))) {
        basePath.chop(1);
    }
    url.setPath(basePath + path);
    return url;
}

QUrl ProductSite::supportPage() {
    return page(QStringLiteral("/support"));
}

}  // namespace kestro
