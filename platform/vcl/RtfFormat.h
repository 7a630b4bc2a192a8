#pragma once
// The character and paragraph properties of a rich text group, and the Qt formats they give.

#include <QColor>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <map>
#include <set>
#include <vector>

struct TRtfCharState {
  int Font = -1; // -1: the document's default font (\deff)
  int HalfPoints = 24;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strike = false;
  int Color = 0; // index into the colour table; 0 and unknown indexes are the automatic colour
  int Highlight = 0;
  QTextCharFormat::VerticalAlignment Alignment = QTextCharFormat::AlignNormal;
};

enum class TRtfListKind { None, Bullet, Numbered };

struct TRtfParaState {
  Qt::Alignment Alignment = Qt::AlignLeft;
  int LeftTwips = 0;
  int RightTwips = 0;
  int FirstTwips = 0;
  int BeforeTwips = 0;
  int AfterTwips = 0;
  int LineTwips = 0; // \sl: positive at least, negative exactly, a multiple of 240 with \slmult
  bool LineMultiple = false;
  TRtfListKind List = TRtfListKind::None;
};

// The document's font and colour tables.
struct TRtfTables {
  int DefaultFont = 0;
  std::map<int, QString> Fonts;
  std::set<int> SymbolFonts;  // fonts of the symbol character set (\fcharset2)
  std::vector<QColor> Colors; // an invalid colour is the automatic one

  QString FontName(int AFont) const;
  bool IsSymbolFont(int AFont) const { return SymbolFonts.count(AFont >= 0 ? AFont : DefaultFont) > 0; }
  QColor ColorAt(int AIndex) const;
};

// The format of text; text inside a link looks like a link, as in the rich edit, whatever its own
// underline says, and blue unless it has a colour of its own.
QTextCharFormat RtfCharFormat(const TRtfCharState& AState, const QString& ALinkTarget, const TRtfTables& ATables);

// The format of a paragraph. A list item whose marker Qt draws gets room left of its text for it; any other
// paragraph keeps its first-line indent, and a hanging one (negative) gets a tab stop at the left indent,
// so that a marker written as text ("•\t") stands at the first-line indent and the text at the left indent.
QTextBlockFormat RtfBlockFormat(const TRtfParaState& AState);
