/*
 * Converts the packed colour value to QColor and sets it as one palette role of a control.
 */
#include "platform/vcl/Graphics.h"

#include <QPalette>
#include <QWidget>

namespace {

void SetPaletteColor(QWidget& AControl, QPalette::ColorRole ARole, TColor AColor)
{
  QPalette lPalette = AControl.palette();
  lPalette.setColor(ARole, ColorToQColor(AColor));
  AControl.setPalette(lPalette);
}

} // namespace

QColor ColorToQColor(TColor AColor)
{
  // Red is the low byte: clRed, 0x0000FF, gives QColor(255, 0, 0).
  return QColor(static_cast<int>(AColor & 0xFF), static_cast<int>((AColor >> 8) & 0xFF),
                static_cast<int>((AColor >> 16) & 0xFF));
}

void SetControlColor(QWidget& AControl, TColor AColor)
{
  SetPaletteColor(AControl, QPalette::Base, AColor);
}

void SetFontColor(QWidget& AControl, TColor AColor)
{
  SetPaletteColor(AControl, QPalette::Text, AColor);
}
