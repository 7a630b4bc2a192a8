#pragma once
// Colours as the window's code names them (clGreen, clRed, clWhite): one 32-bit value 0x00BBGGRR, the red
// byte lowest; and a control's background and text colour (Color and Font.Color).

#include <QColor>

#include <cstdint>

class QWidget;

using TColor = std::uint32_t;

inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWhite = 0xFFFFFF;

// An RGB colour; the high byte plays no part (no colour of this system sets it).
QColor ColorToQColor(TColor AColor);

// The background of AControl (for a memo: its text area) in every state of the window.
void SetControlColor(QWidget& AControl, TColor AColor);
// The colour of AControl's text in every state of the window.
void SetFontColor(QWidget& AControl, TColor AColor);
