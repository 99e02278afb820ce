#include "ui/app/LightAppearance.h"

#include "ui/design/Palette.h"
#include "ui/design/SlimScrollBarStyle.h"

#include <QApplication>
#include <QStyleFactory>

namespace kestro {

QPalette LightAppearance::palette() {
    QPalette colors(Palette::ink(), Palette::canvas());
    colors.setColor(QPalette::Window, Palette::canvas());
    colors.setColor(QPalette::WindowText, Palette::ink());
    colors.setColor(QPalette::Base, Palette::surface());
    colors.setColor(QPalette::AlternateBase, Palette::surfaceSunken());
    colors.setColor(QPalette::Text, Palette::ink());
    colors.setColor(QPalette::PlaceholderText, Palette::inkMuted());
    colors.setColor(QPalette::Button, Palette::surface());
    colors.setColor(QPalette::ButtonText, Palette::ink());
    colors.setColor(QPalette::BrightText, Palette::onAccent());
    colors.setColor(QPalette::Highlight, Palette::accent());
    colors.setColor(QPalette::HighlightedText, Palette::onAccent());
    colors.setColor(QPalette::Link, Palette::accent());
    colors.setColor(QPalette::LinkVisited, Palette::accent());
    colors.setColor(QPalette::ToolTipBase, Palette::surface());
    colors.setColor(QPalette::ToolTipText, Palette::ink());
    colors.setColor(QPalette::Light, Palette::surface());
    colors.setColor(QPalette::Midlight, Palette::surfaceSunken());
    colors.setColor(QPalette::Mid, Palette::hairline());
    colors.setColor(QPalette::Dark, Palette::neutral());
    colors.setColor(QPalette::Shadow, Palette::inkSecondary());
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        colors.setColor(QPalette::Disabled, role, Palette::inkMuted());
    }
    colors.setColor(QPalette::Disabled, QPalette::Highlight, Palette::neutral());
    return colors;
}

void LightAppearance::apply() {
    QApplication::setStyle(new SlimScrollBarStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QApplication::setPalette(palette());
}

}  // namespace kestro
