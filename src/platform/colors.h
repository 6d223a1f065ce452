#pragma once

#include <QColor>

#include <cstdint>

class QWidget;

namespace platform {

// Colour values: 0x00BBGGRR for a plain colour, or a system colour with the top bit
// set and the classic system colour index (0 to 24) in the low byte.
inline constexpr std::uint32_t kSystemColorFlag = 0x80000000u;
inline constexpr std::uint32_t kWindowBackground = 0x80000005u;
inline constexpr std::uint32_t kWindowText = 0x80000008u;

bool isSystemColor(std::uint32_t value);

// A system colour is looked up in the application's palette; an index beyond the
// classic ones gives the window background.
QColor toQColor(std::uint32_t value);
// Always a plain colour value.
std::uint32_t fromQColor(const QColor& color);

// A widget's text and background colours. The widget keeps the value it was given,
// system colour or not, and shows it through its palette. A widget never given one
// reports kWindowText and kWindowBackground.
void setForeColor(QWidget* widget, std::uint32_t value);
void setBackColor(QWidget* widget, std::uint32_t value);
std::uint32_t foreColor(const QWidget* widget);
std::uint32_t backColor(const QWidget* widget);

} // namespace platform
