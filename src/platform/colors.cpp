#include "colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <array>

namespace platform {

namespace {

constexpr const char* kForeColorProperty = "platformForeColor";
constexpr const char* kBackColorProperty = "platformBackColor";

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

std::uint32_t storedColor(const QWidget* widget, const char* property, std::uint32_t fallback) {
    const QVariant value = widget->property(property);
    return value.isValid() ? value.value<std::uint32_t>() : fallback;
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

void setForeColor(QWidget* widget, std::uint32_t value) {
    widget->setProperty(kForeColorProperty, QVariant::fromValue(value));
    const QColor color = toQColor(value);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

void setBackColor(QWidget* widget, std::uint32_t value) {
    widget->setProperty(kBackColorProperty, QVariant::fromValue(value));
    const QColor color = toQColor(value);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // A control that is not a window paints no background of its own unless told.
    if (!widget->isWindow())
        widget->setAutoFillBackground(true);
}

std::uint32_t foreColor(const QWidget* widget) {
    return storedColor(widget, kForeColorProperty, kWindowText);
}

std::uint32_t backColor(const QWidget* widget) {
    return storedColor(widget, kBackColorProperty, kWindowBackground);
}

} // namespace platform
