#pragma once

#include <QString>
#include <QUrl>

namespace kestro {

// Kestro's web site. Its address is a build setting (KESTRO_SITE_URL); the
// pages under it have fixed paths.
class ProductSite {
public:
    ProductSite() = delete;

    // The site's base address, as configured.
    static QUrl base();

    // A page of the site, by its path ("/support").
    static QUrl page(const QString& path);

    // The page "Kestro Support" opens.
    static QUrl supportPage();
};

}  // namespace kestro
