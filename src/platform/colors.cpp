#include "colors.h"

#include <QGuiApplication>
#include <QHash>
#include <QPalette>
#include <QWidget>

#include <array>
#include <optional>

namespace platform {

namespace {

struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The classic system colour indexes, in order, and the palette entries that play
// their part on this desktop.
constexpr std::array<SystemColor, 25> kSystemColors = {{
    {QPalette::Active, QPalette::Button},          // 0 scroll bar
    {QPalette::Active, QPalette::Dark},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active title bar
    {QPalette::Inactive, QPalette::Mid},           // 3 inactive title bar
    {QPalette::Active, QPalette::Window},          // 4 menu bar
    {QPalette::Active, QPalette::Base},            // 5 window background
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 title bar text
    {QPalette::Active, QPalette::Button},          // 10 active border
    {QPalette::Inactive, QPalette::Button},        // 11 inactive border
    {QPalette::Active, QPalette::Dark},            // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Disabled, QPalette::WindowText},    // 19 inactive title bar text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 tool tip text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 tool tip background
}};

// The colours as they were set, system colours included. Every save reads them,
// so they are kept in a hash: a lookup of a Qt property by name walks the names of
// all the properties of the widget's classes.
struct SetColors {
    std::optional<std::uint32_t> fore;
    std::optional<std::uint32_t> back;
};

QHash<const QObject*, SetColors>& setColors() {
    static QHash<const QObject*, SetColors> colors;
    return colors;
}

SetColors& colorsOf(QWidget* widget) {
    auto& colors = setColors();
    if (!colors.contains(widget))
        QObject::connect(widget, &QObject::destroyed, [widget] { setColors().remove(widget); });
    return colors[widget];
}

std::uint32_t storedColor(const QWidget* widget, std::optional<std::uint32_t> SetColors::*which,
                          std::uint32_t fallback) {
    const auto& colors = setColors();
    const auto at = colors.constFind(widget);
    return at != colors.cend() ? ((*at).*which).value_or(fallback) : fallback;
}

} // namespace

bool isSystemColor(std::uint32_t value) {
    return (value & kSystemColorFlag) != 0;
}

QColor toQColor(std::uint32_t value) {
    if (isSystemColor(value)) {
        const std::uint32_t index = value & 0xFFu;
        const SystemColor entry = index < kSystemColors.size()
                                      ? kSystemColors[index]
                                      : kSystemColors[kWindowBackground & 0xFFu];
        return QGuiApplication::palette().color(entry.group, entry.role);
    }
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

std::uint32_t fromQColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return static_cast<std::uint32_t>(rgb.red()) | (static_cast<std::uint32_t>(rgb.green()) << 8) |
           (static_cast<std::uint32_t>(rgb.blue()) << 16);
}

namespace {

// Gives the widget's palette the colour value in each of the roles.
void paintRoles(QWidget* widget, std::uint32_t value,
                std::initializer_list<QPalette::ColorRole> roles) {
    const QColor color = toQColor(value);
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : roles)
        palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

void setForeColor(QWidget* widget, std::uint32_t value) {
    colorsOf(widget).fore = value;
    paintRoles(widget, value, {QPalette::Text, QPalette::WindowText, QPalette::ButtonText});
}

void setBackColor(QWidget* widget, std::uint32_t value) {
    colorsOf(widget).back = value;
    paintRoles(widget, value, {QPalette::Base, QPalette::Window});
    // A control that is not a window paints no background of its own unless told.
    if (!widget->isWindow())
        widget->setAutoFillBackground(true);
}

std::uint32_t foreColor(const QWidget* widget) {
    return storedColor(widget, &SetColors::fore, kWindowText);
}

std::uint32_t backColor(const QWidget* widget) {
    return storedColor(widget, &SetColors::back, kWindowBackground);
}

} // namespace platform
