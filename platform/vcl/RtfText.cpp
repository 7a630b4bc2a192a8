/*
 * Turns the bytes of a rich text document into characters and picks the link out of a field
 * instruction. Decode1252 is the base: it looks up bytes 0x80 to 0x9F in C1252High and takes any
 * other byte as the code point of the same number. DecodeSymbol and DecodeRtfText build on it.
 * HyperlinkTarget splits an instruction with FieldArguments and then reads the target and the \l
 * bookmark from the arguments.
 */
#include "platform/vcl/RtfText.h"

#include <QStringList>

namespace {

// Code page 1252 at 0x80 to 0x9F; the rest of the code page is ISO 8859-1.
constexpr char16_t C1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// The arguments of a field instruction: separated by blanks; a double-quoted argument may hold blanks.
QStringList FieldArguments(const QString& AInstruction)
{
  QStringList lArguments;
  QString lCurrent;
  bool lQuoted = false;
  // lStarted marks that an argument has begun even while it is still empty, so a pair of quotes
  // with nothing between them ("") still yields an empty argument.
  bool lStarted = false;
  for (const QChar lChar : AInstruction) {
    // A quote only switches quoting and is dropped; text around it joins the same argument, so a"b
    // c"d gives the single argument ab cd.
    if (lChar == u'"') {
      lQuoted = !lQuoted;
      lStarted = true;
    } else if (!lQuoted && lChar.isSpace()) {
      if (lStarted)
        lArguments << lCurrent;
      lCurrent.clear();
      lStarted = false;
    } else {
      lCurrent += lChar;
      lStarted = true;
    }
  }
  if (lStarted)
    lArguments << lCurrent;
  return lArguments;
}

} // namespace

QChar Decode1252(std::uint8_t AByte)
{
  // Example: 0x80 reads the table's first entry, while 0x41 and 0xE9 stay the code points 0x41 and
  // 0xE9.
  return AByte >= 0x80 && AByte < 0xA0 ? QChar(C1252High[AByte - 0x80]) : QChar(AByte);
}

QChar DecodeSymbol(std::uint8_t AByte)
{
  constexpr std::uint8_t cSymbolBullet = 0xB7;
  return AByte == cSymbolBullet ? QChar(0x2022) : Decode1252(AByte);
}

QString DecodeRtfText(std::string_view ABytes)
{
  QString lText;
  lText.reserve(static_cast<qsizetype>(ABytes.size()));
  for (const char lChar : ABytes) {
    const auto lByte = static_cast<std::uint8_t>(lChar);
    // CR, LF and the other control bytes below 0x20 are dropped; only the tab is kept.
    if (lByte >= 0x20 || lByte == '\t')
      lText += Decode1252(lByte);
  }
  return lText;
}

QString HyperlinkTarget(const QString& AInstruction)
{
  const QStringList lArguments = FieldArguments(AInstruction);
  if (lArguments.isEmpty() || lArguments.front().compare(u"HYPERLINK", Qt::CaseInsensitive) != 0)
    return {};
  QString lTarget;
  QString lBookmark;
  for (qsizetype lIndex = 1; lIndex < lArguments.size(); ++lIndex) {
    const QString& lArgument = lArguments[lIndex];
    const bool lHasValue = lIndex + 1 < lArguments.size();
    // lHasValue keeps a trailing \l, \o or \t with no word after it from reading past the end;
    // such a switch is then passed over.
    if (lArgument == u"\\l" && lHasValue)
      lBookmark = lArguments[++lIndex];
    else if ((lArgument == u"\\o" || lArgument == u"\\t") && lHasValue)
      ++lIndex; // tooltip and target frame
    else if (!lArgument.startsWith(u'\\') && lTarget.isEmpty())
      lTarget = lArgument;
  }
  // Example: "HYPERLINK \l intro" gives "#intro", and "HYPERLINK x \l y" gives "x#y".
  return lBookmark.isEmpty() ? lTarget : lTarget + u'#' + lBookmark;
}
