/*
 * Turns the character and paragraph states read from rich text into Qt text formats, converting
 * twips to pixels and looking fonts and colours up in the document's tables.
 */
#include "platform/vcl/RtfFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// Example: a 720-twip indent becomes 720 / 15 = 48 pixels.
constexpr double cTwipsPerPixel = 15.0; // 1440 twips per inch at 96 pixels per inch
constexpr int cListTwips = 360;

qreal Pixels(int ATwips)
{
  return ATwips / cTwipsPerPixel;
}

} // namespace

QString TRtfTables::FontName(int AFont) const
{
  // A negative index means the document's default font; an unknown index gives an empty name,
  // which RtfCharFormat leaves unset.
  const auto lFont = Fonts.find(AFont >= 0 ? AFont : DefaultFont);
  return lFont != Fonts.end() ? lFont->second : QString();
}

QColor TRtfTables::ColorAt(int AIndex) const
{
  // Index 0 and indexes outside the table give an invalid QColor, which RtfCharFormat does not
  // apply.
  return AIndex > 0 && static_cast<std::size_t>(AIndex) < Colors.size() ? Colors[AIndex] : QColor();
}

QTextCharFormat RtfCharFormat(const TRtfCharState& AState, const QString& ALinkTarget, const TRtfTables& ATables)
{
  QTextCharFormat lFormat;
  if (const QString lFont = ATables.FontName(AState.Font); !lFont.isEmpty())
    lFormat.setFontFamilies(QStringList{lFont});
  // Sizes are kept in half points: the default 24 gives 12 points.
  lFormat.setFontPointSize(AState.HalfPoints / 2.0);
  lFormat.setFontWeight(AState.Bold ? QFont::Bold : QFont::Normal);
  lFormat.setFontItalic(AState.Italic);
  lFormat.setFontUnderline(AState.Underline);
  lFormat.setFontStrikeOut(AState.Strike);
  lFormat.setVerticalAlignment(AState.Alignment);
  const QColor lForeground = ATables.ColorAt(AState.Color);
  if (lForeground.isValid())
    lFormat.setForeground(lForeground);
  if (const QColor lBackground = ATables.ColorAt(AState.Highlight); lBackground.isValid())
    lFormat.setBackground(lBackground);
  if (!ALinkTarget.isEmpty()) {
    lFormat.setAnchor(true);
    lFormat.setAnchorHref(ALinkTarget);
    lFormat.setFontUnderline(true);
    if (!lForeground.isValid())
      lFormat.setForeground(QColor(Qt::blue));
  }
  return lFormat;
}

QTextBlockFormat RtfBlockFormat(const TRtfParaState& AState)
{
  QTextBlockFormat lFormat;
  lFormat.setAlignment(AState.Alignment);
  const bool lListItem = AState.List != TRtfListKind::None;
  // A list item gets at least 360 twips (24 pixels) of left margin, so Qt's marker has room.
  lFormat.setLeftMargin(Pixels(lListItem ? std::max(AState.LeftTwips, cListTwips) : AState.LeftTwips));
  // Qt draws a list's marker right before the text: the first-line indent has no place there.
  if (!lListItem) {
    lFormat.setTextIndent(Pixels(AState.FirstTwips));
    // Tab positions count from the start of the line, which the hanging indent moves left.
    if (AState.FirstTwips < 0)
      lFormat.setTabPositions({QTextOption::Tab(Pixels(-AState.FirstTwips), QTextOption::LeftTab)});
  }
  lFormat.setRightMargin(Pixels(AState.RightTwips));
  lFormat.setTopMargin(Pixels(AState.BeforeTwips));
  lFormat.setBottomMargin(Pixels(AState.AfterTwips));
  // With \slmult the spacing is a multiple of 240 twips: 360 gives 100 * 360 / 240 = 150 percent.
  // Without it a positive value is a minimum height and a negative one a fixed height; 0 keeps the
  // default spacing.
  if (AState.LineMultiple && AState.LineTwips != 0)
    lFormat.setLineHeight(100.0 * std::abs(AState.LineTwips) / 240.0, QTextBlockFormat::ProportionalHeight);
  else if (AState.LineTwips > 0)
    lFormat.setLineHeight(Pixels(AState.LineTwips), QTextBlockFormat::MinimumHeight);
  else if (AState.LineTwips < 0)
    lFormat.setLineHeight(Pixels(-AState.LineTwips), QTextBlockFormat::FixedHeight);
  return lFormat;
}
