#pragma once
// Colours as the VCL writes them: 0x00BBGGRR, the red byte lowest; and a control's background and text
// colour (Color and Font.Color).

#include <QColor>

#include <cstdint>

class QWidget;

using TColor = std::uint32_t;

inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWhite = 0xFFFFFF;

// An RGB colour; the high byte (the VCL's system-colour flag) plays no part.
QColor ColorToQColor(TColor AColor);

// The background of AControl (for a memo: its text area) in every state of the window.
void SetControlColor(QWidget& AControl, TColor AColor);
// The colour of AControl's text in every state of the window.
void SetFontColor(QWidget& AControl, TColor AColor);
