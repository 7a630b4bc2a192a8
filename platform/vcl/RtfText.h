#pragma once
// What the characters of a rich text document stand for: bytes in code page 1252, and the instructions of
// fields.

#include <QString>

#include <cstdint>
#include <string_view>

// A byte of code page 1252 (the document's \ansicpg, and the code page this reader assumes for any other).
QChar Decode1252(std::uint8_t AByte);

// A byte of a font of the symbol character set: the Symbol font's bullet (0xB7) as the bullet; other bytes
// as in code page 1252.
QChar DecodeSymbol(std::uint8_t AByte);

// Raw bytes of the document's text, in code page 1252; control characters other than the tab carry nothing.
QString DecodeRtfText(std::string_view ABytes);

// The link target of a HYPERLINK field instruction ("HYPERLINK url", "HYPERLINK \l bookmark" gives
// "#bookmark"); empty for any other field.
QString HyperlinkTarget(const QString& AInstruction);
