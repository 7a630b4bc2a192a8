/*
 * Loads rich text into a QTextDocument: Load clears the document and either sets plain UTF-8 text
 * or feeds the lexer's tokens to TRtfBuilder. The builder keeps a stack of group states, copied at
 * each opening brace and dropped at each closing one; control words found in its handler table
 * change the innermost state or where its text goes. Text gathers in FPending, and Flush inserts
 * it with the current format before every brace and control word, so each run keeps the formatting
 * it was written under.
 */
#include "platform/vcl/RtfReader.h"

#include "platform/vcl/RtfFormat.h"
#include "platform/vcl/RtfLexer.h"
#include "platform/vcl/RtfText.h"

#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Deeper groups are skipped whole, so that hostile nesting cannot make the group stack grow without bound.
constexpr std::size_t cMaxDepth = 256;
// Twips clamps every indent and spacing to ±31680 twips (22 inches), whatever the parameter says.
constexpr int cMaxTwips = 22 * 1440; // no indent or spacing is larger than the largest page
constexpr int cMaxHalfPoints = 3276; // the rich edit's largest font, 1638 points
constexpr int cMaxUnicodeSkip = 64;

// Where a group's text goes: into the document, nowhere (Skip and Numbering), the font table, the
// colour table, or the innermost open field's instruction.
enum class TDestination { Text, Skip, FontTable, ColorTable, FieldInstruction, Numbering };

// One group's state: OnGroupStart pushes a copy of the enclosing state and OnGroupEnd drops it, so
// each change a control word makes ends with its group.
struct TGroupState {
  TDestination Destination = TDestination::Text;
  TRtfCharState Char;
  TRtfParaState Para;
  int UnicodeSkip = 1;
  QString LinkTarget;
  bool Ignorable = false; // after \*: an unknown destination word skips the group
};

// An open \field; OnGroupEnd drops it once the group it was read in has closed, and \fldinst text
// goes into the innermost one.
struct TField {
  std::size_t Depth; // the stack size while the field's group is open
  QString Instruction;
};

// Example: 40000 gives 31680 and -40000 gives -31680; values within the range stay unchanged.
int Twips(int AValue)
{
  return std::clamp(AValue, -cMaxTwips, cMaxTwips);
}

// \b and \b1 switch on, \b0 switches off; any nonzero parameter counts as on.
bool SwitchOn(const TRtfToken& AToken)
{
  return !AToken.HasParam || AToken.Param != 0;
}

class TRtfBuilder {
public:
  // The outermost state is pushed here, so Top() exists before the first brace; OnGroupEnd never
  // pops it.
  explicit TRtfBuilder(QTextDocument& ADocument) : FCursor(&ADocument) { FStack.emplace_back(); }

  void Read(TRtfLexer& ALexer);

private:
  using THandler = void (TRtfBuilder::*)(const TRtfToken&);
  static const std::unordered_map<std::string_view, THandler>& Handlers();

  TGroupState& Top() { return FStack.back(); }
  void Dispatch(TRtfLexer& ALexer, const TRtfToken& AToken);
  bool SkipFallback();
  void OnGroupStart();
  void OnGroupEnd();
  void OnControlWord(const TRtfToken& AToken);
  void OnControlSymbol(char ASymbol);
  void OnText(std::string_view ABytes);
  void Emit(const QString& AText);
  void Finish();

  void Flush();
  void EndParagraph();
  void ApplyParagraph();
  void ApplyList(TRtfListKind AKind);
  QTextCharFormat CharFormat() const { return RtfCharFormat(FStack.back().Char, FStack.back().LinkTarget, FTables); }
  void CommitFont();
  void CommitColor();
  void SetList(TRtfListKind AKind);

  // Character formatting.
  void Plain(const TRtfToken&) { Top().Char = TRtfCharState{}; }
  void Bold(const TRtfToken& AToken) { Top().Char.Bold = SwitchOn(AToken); }
  void Italic(const TRtfToken& AToken) { Top().Char.Italic = SwitchOn(AToken); }
  void Underline(const TRtfToken& AToken) { Top().Char.Underline = SwitchOn(AToken); }
  void NoUnderline(const TRtfToken&) { Top().Char.Underline = false; }
  void Strike(const TRtfToken& AToken) { Top().Char.Strike = SwitchOn(AToken); }
  void Font(const TRtfToken& AToken);
  void DefaultFont(const TRtfToken& AToken) { FTables.DefaultFont = AToken.Param; }
  void FontCharset(const TRtfToken& AToken);
  void FontSize(const TRtfToken& AToken);
  void Color(const TRtfToken& AToken) { Top().Char.Color = AToken.Param; }
  void Highlight(const TRtfToken& AToken) { Top().Char.Highlight = AToken.Param; }
  void Super(const TRtfToken&) { Top().Char.Alignment = QTextCharFormat::AlignSuperScript; }
  void Sub(const TRtfToken&) { Top().Char.Alignment = QTextCharFormat::AlignSubScript; }
  void NoSuperSub(const TRtfToken&) { Top().Char.Alignment = QTextCharFormat::AlignNormal; }

  // Paragraph formatting.
  void ParagraphDefaults(const TRtfToken&) { Top().Para = TRtfParaState{}; }
  void AlignLeft(const TRtfToken&) { Top().Para.Alignment = Qt::AlignLeft; }
  void AlignRight(const TRtfToken&) { Top().Para.Alignment = Qt::AlignRight; }
  void AlignCenter(const TRtfToken&) { Top().Para.Alignment = Qt::AlignHCenter; }
  void AlignJustify(const TRtfToken&) { Top().Para.Alignment = Qt::AlignJustify; }
  void LeftIndent(const TRtfToken& AToken) { Top().Para.LeftTwips = Twips(AToken.Param); }
  void RightIndent(const TRtfToken& AToken) { Top().Para.RightTwips = Twips(AToken.Param); }
  void FirstIndent(const TRtfToken& AToken) { Top().Para.FirstTwips = Twips(AToken.Param); }
  void SpaceBefore(const TRtfToken& AToken) { Top().Para.BeforeTwips = std::max(0, Twips(AToken.Param)); }
  void SpaceAfter(const TRtfToken& AToken) { Top().Para.AfterTwips = std::max(0, Twips(AToken.Param)); }
  void LineSpacing(const TRtfToken& AToken) { Top().Para.LineTwips = Twips(AToken.Param); }
  void LineMultiple(const TRtfToken& AToken) { Top().Para.LineMultiple = SwitchOn(AToken); }
  void Paragraph(const TRtfToken&) { EndParagraph(); }

  // Characters.
  void LineBreak(const TRtfToken&) { Emit(QString(QChar::LineSeparator)); }
  void Tab(const TRtfToken&) { Emit(QStringLiteral("\t")); }
  void Special(const TRtfToken& AToken);
  void Unicode(const TRtfToken& AToken);
  void UnicodeSkip(const TRtfToken& AToken) { Top().UnicodeSkip = std::clamp(AToken.Param, 0, cMaxUnicodeSkip); }

  // Destinations and their content.
  void Skip(const TRtfToken&) { Top().Destination = TDestination::Skip; }
  void FontTable(const TRtfToken&) { Top().Destination = TDestination::FontTable; }
  void ColorTable(const TRtfToken&) { Top().Destination = TDestination::ColorTable; }
  void Red(const TRtfToken& AToken) { SetComponent(FRed, AToken); }
  void Green(const TRtfToken& AToken) { SetComponent(FGreen, AToken); }
  void Blue(const TRtfToken& AToken) { SetComponent(FBlue, AToken); }
  void SetComponent(int& AComponent, const TRtfToken& AToken);
  void Field(const TRtfToken&) { FFields.push_back({FStack.size(), {}}); }
  void FieldInstruction(const TRtfToken&);
  void FieldResult(const TRtfToken&);
  void Numbering(const TRtfToken&) { Top().Destination = TDestination::Numbering; }
  void NumberText(const TRtfToken&) { FNumberText = true; }
  void BulletLevel(const TRtfToken&) { SetList(TRtfListKind::Bullet); }
  void NumberLevel(const TRtfToken&) { SetList(TRtfListKind::Numbered); }

  QTextCursor FCursor;
  std::vector<TGroupState> FStack; // FStack[0] lies outside the document's group
  std::size_t FOverflow = 0;       // groups opened beyond cMaxDepth and not yet closed
  int FUnicodePending = 0;         // characters of a \u escape's fallback still to skip
  // Set when the outermost group closes; Read then stops, so anything after that brace is ignored.
  bool FDone = false;
  bool FParagraphPending = false; // a \par closed the last block; the next content opens a new one
  bool FNumberText = false;       // the paragraph writes its own marker (\pntext)
  // Decoded text not yet inserted; all of it gets one format at the next Flush.
  QString FPending;

  TRtfTables FTables;
  // The font-table entry being read (\f inside the table) and its name so far, committed at ';' or
  // at the end of its group.
  int FFontId = 0;
  QString FFontName;
  int FRed = 0, FGreen = 0, FBlue = 0;
  bool FColorGiven = false;
  std::vector<TField> FFields;
  QPointer<QTextList> FList;
};

const std::unordered_map<std::string_view, TRtfBuilder::THandler>& TRtfBuilder::Handlers()
{
  using T = TRtfBuilder;
  // Every underline style maps to a plain underline, \cb acts as \highlight, \page, \sect and \row
  // end a paragraph, and \cell writes a tab.
  static const std::unordered_map<std::string_view, THandler> cHandlers = {
      {"plain", &T::Plain},
      {"b", &T::Bold},
      {"i", &T::Italic},
      {"ul", &T::Underline},
      {"uld", &T::Underline},
      {"uldb", &T::Underline},
      {"uldash", &T::Underline},
      {"ulth", &T::Underline},
      {"ulw", &T::Underline},
      {"ulwave", &T::Underline},
      {"ulnone", &T::NoUnderline},
      {"strike", &T::Strike},
      {"f", &T::Font},
      {"deff", &T::DefaultFont},
      {"fcharset", &T::FontCharset},
      {"fs", &T::FontSize},
      {"cf", &T::Color},
      {"highlight", &T::Highlight},
      {"cb", &T::Highlight},
      {"super", &T::Super},
      {"sub", &T::Sub},
      {"nosupersub", &T::NoSuperSub},

      {"pard", &T::ParagraphDefaults},
      {"ql", &T::AlignLeft},
      {"qr", &T::AlignRight},
      {"qc", &T::AlignCenter},
      {"qj", &T::AlignJustify},
      {"li", &T::LeftIndent},
      {"ri", &T::RightIndent},
      {"fi", &T::FirstIndent},
      {"sb", &T::SpaceBefore},
      {"sa", &T::SpaceAfter},
      {"sl", &T::LineSpacing},
      {"slmult", &T::LineMultiple},
      {"par", &T::Paragraph},
      {"page", &T::Paragraph},
      {"sect", &T::Paragraph},
      {"row", &T::Paragraph},

      {"line", &T::LineBreak},
      {"tab", &T::Tab},
      {"cell", &T::Tab},
      {"u", &T::Unicode},
      {"uc", &T::UnicodeSkip},
      {"emdash", &T::Special},
      {"endash", &T::Special},
      {"bullet", &T::Special},
      {"lquote", &T::Special},
      {"rquote", &T::Special},
      {"ldblquote", &T::Special},
      {"rdblquote", &T::Special},
      {"emspace", &T::Special},
      {"enspace", &T::Special},

      {"fonttbl", &T::FontTable},
      {"colortbl", &T::ColorTable},
      {"red", &T::Red},
      {"green", &T::Green},
      {"blue", &T::Blue},
      {"field", &T::Field},
      {"fldinst", &T::FieldInstruction},
      {"fldrslt", &T::FieldResult},
      {"pn", &T::Numbering},
      {"pnlvlblt", &T::BulletLevel},
      {"pnlvlbody", &T::NumberLevel},
      {"pnlvl", &T::NumberLevel},
      {"pntext", &T::NumberText},

      // Destinations whose content is no text of the document.
      {"stylesheet", &T::Skip},
      {"info", &T::Skip},
      {"pict", &T::Skip},
      {"object", &T::Skip},
      {"header", &T::Skip},
      {"headerl", &T::Skip},
      {"headerr", &T::Skip},
      {"headerf", &T::Skip},
      {"footer", &T::Skip},
      {"footerl", &T::Skip},
      {"footerr", &T::Skip},
      {"footerf", &T::Skip},
      {"footnote", &T::Skip},
      {"annotation", &T::Skip},
      {"pntxta", &T::Skip},
      {"pntxtb", &T::Skip},
      {"listtable", &T::Skip},
      {"listoverridetable", &T::Skip},
      {"revtbl", &T::Skip},
      {"rsidtbl", &T::Skip},
      {"filetbl", &T::Skip},
      {"xmlnstbl", &T::Skip},
      {"private", &T::Skip},
      {"nonshppict", &T::Skip},
      {"shpinst", &T::Skip},
      {"themedata", &T::Skip},
      {"latentstyles", &T::Skip},
  };
  return cHandlers;
}

void TRtfBuilder::Read(TRtfLexer& ALexer)
{
  for (TRtfToken lToken = ALexer.Next(); lToken.Kind != TRtfTokenKind::End && !FDone; lToken = ALexer.Next())
    Dispatch(ALexer, lToken);
  Finish();
}

void TRtfBuilder::Dispatch(TRtfLexer& ALexer, const TRtfToken& AToken)
{
  // \bin is handled before the overflow check, so its binary data is never read as tokens, even
  // inside skipped deep groups; a negative or missing parameter skips nothing.
  if (AToken.Kind == TRtfTokenKind::ControlWord && AToken.Text == "bin") {
    ALexer.SkipBytes(AToken.Param);
    return;
  }
  // Beyond cMaxDepth only braces are counted: "{a{b}}" read at the limit takes FOverflow from 1 to
  // 2, back to 1 and to 0, and the next token is handled as usual.
  if (FOverflow > 0) {
    FOverflow += AToken.Kind == TRtfTokenKind::GroupStart;
    FOverflow -= AToken.Kind == TRtfTokenKind::GroupEnd;
    return;
  }
  switch (AToken.Kind) {
  case TRtfTokenKind::GroupStart: OnGroupStart(); break;
  case TRtfTokenKind::GroupEnd: OnGroupEnd(); break;
  case TRtfTokenKind::ControlWord:
    if (!SkipFallback())
      OnControlWord(AToken);
    break;
  case TRtfTokenKind::ControlSymbol:
    if (!SkipFallback())
      OnControlSymbol(AToken.Symbol);
    break;
  case TRtfTokenKind::HexByte:
    if (!SkipFallback())
      Emit(QString(FTables.IsSymbolFont(Top().Char.Font) ? DecodeSymbol(AToken.Byte) : Decode1252(AToken.Byte)));
    break;
  case TRtfTokenKind::Text: OnText(AToken.Text); break;
  case TRtfTokenKind::End: break;
  }
}

// A \u escape is followed by a fallback for readers without Unicode; each token of it counts one character.
bool TRtfBuilder::SkipFallback()
{
  if (FUnicodePending == 0)
    return false;
  --FUnicodePending;
  return true;
}

void TRtfBuilder::OnGroupStart()
{
  // Flushing first gives pending text the format of the group it was written in; a pending
  // fallback does not reach past a brace.
  Flush();
  FUnicodePending = 0;
  if (FStack.size() > cMaxDepth) {
    ++FOverflow;
    return;
  }
  FStack.push_back(Top());
  // A \* read before this brace marks only the next word of the enclosing group, not of the new
  // one.
  Top().Ignorable = false;
}

void TRtfBuilder::OnGroupEnd()
{
  Flush();
  FUnicodePending = 0;
  if (FStack.size() <= 1)
    return;
  // A font entry whose name ends without ';' is committed when its group closes; an empty name, as
  // at the end of the \fonttbl group itself, adds nothing.
  if (Top().Destination == TDestination::FontTable)
    CommitFont();
  FStack.pop_back();
  while (!FFields.empty() && FFields.back().Depth > FStack.size())
    FFields.pop_back();
  FDone = FStack.size() <= 1; // the document's group has closed
}

void TRtfBuilder::OnControlWord(const TRtfToken& AToken)
{
  Flush();
  // A \* applies to the first control word after it, known or not, and is used up here.
  const bool lIgnorable = std::exchange(Top().Ignorable, false);
  if (Top().Destination == TDestination::Skip)
    return;
  const auto& lHandlers = Handlers();
  // Unknown words are ignored, except that after \* an unknown destination skips its whole group.
  if (const auto lFound = lHandlers.find(AToken.Text); lFound != lHandlers.end())
    (this->*lFound->second)(AToken);
  else if (lIgnorable)
    Top().Destination = TDestination::Skip;
}

void TRtfBuilder::OnControlSymbol(char ASymbol)
{
  Flush();
  switch (ASymbol) {
  // \~ is a no-break space, \_ a non-breaking hyphen and \- a soft hyphen; any other symbol is
  // dropped.
  case '*': Top().Ignorable = true; break;
  case '~': Emit(QString(QChar::Nbsp)); break;
  case '_': Emit(QString(QChar(0x2011))); break;
  case '-': Emit(QString(QChar::SoftHyphen)); break;
  default: break;
  }
}

void TRtfBuilder::OnText(std::string_view ABytes)
{
  const auto lSkipped = std::min<std::size_t>(static_cast<std::size_t>(FUnicodePending), ABytes.size());
  FUnicodePending -= static_cast<int>(lSkipped);
  Emit(DecodeRtfText(ABytes.substr(lSkipped)));
}

void TRtfBuilder::Emit(const QString& AText)
{
  switch (Top().Destination) {
  case TDestination::Text: FPending += AText; break;
  case TDestination::FontTable:
    // Characters up to ';' form the current entry's name; each ';' commits it under FFontId.
    for (const QChar lChar : AText) {
      if (lChar == u';')
        CommitFont();
      else
        FFontName += lChar;
    }
    break;
  case TDestination::ColorTable:
    // Only the semicolons count: each closes one entry with the components given since the
    // previous one, so "\colortbl;\red255\green0\blue0;" makes index 0 the automatic colour and
    // index 1 red.
    for (qsizetype lCount = AText.count(u';'); lCount > 0; --lCount)
      CommitColor();
    break;
  case TDestination::FieldInstruction:
    if (!FFields.empty())
      FFields.back().Instruction += AText;
    break;
  case TDestination::Skip:
  case TDestination::Numbering: break;
  }
}

void TRtfBuilder::Font(const TRtfToken& AToken)
{
  // Inside the font table \f names the entry being defined; elsewhere it selects the text's font.
  if (Top().Destination == TDestination::FontTable)
    FFontId = AToken.Param;
  else
    Top().Char.Font = AToken.Param;
}

void TRtfBuilder::FontCharset(const TRtfToken& AToken)
{
  constexpr int cSymbolCharset = 2;
  // The entry's \f must come before its \fcharset, since FFontId is the entry marked as a symbol
  // font.
  if (Top().Destination == TDestination::FontTable && AToken.Param == cSymbolCharset)
    FTables.SymbolFonts.insert(FFontId);
}

void TRtfBuilder::FontSize(const TRtfToken& AToken)
{
  // \fs0 and negative sizes are ignored; \fs10000 becomes 3276 half points.
  if (AToken.Param > 0)
    Top().Char.HalfPoints = std::min(AToken.Param, cMaxHalfPoints);
}

void TRtfBuilder::Special(const TRtfToken& AToken)
{
  static const std::unordered_map<std::string_view, char16_t> cChars = {
      {"emdash", 0x2014},    {"endash", 0x2013},    {"bullet", 0x2022},  {"lquote", 0x2018}, {"rquote", 0x2019},
      {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}};
  if (const auto lFound = cChars.find(AToken.Text); lFound != cChars.end())
    Emit(QString(QChar(lFound->second)));
}

void TRtfBuilder::Unicode(const TRtfToken& AToken)
{
  if (!AToken.HasParam)
    return;
  // Values above 32767 are written negative.
  const int lValue = AToken.Param < 0 ? AToken.Param + 65536 : AToken.Param;
  // A parameter below -32768 stays negative and writes nothing, though its fallback is still
  // skipped.
  if (lValue >= 0 && lValue <= 0xFFFF)
    Emit(QString(QChar(static_cast<char16_t>(lValue))));
  FUnicodePending = Top().UnicodeSkip;
}

void TRtfBuilder::FieldInstruction(const TRtfToken&)
{
  Top().Destination = FFields.empty() ? TDestination::Skip : TDestination::FieldInstruction;
}

void TRtfBuilder::FieldResult(const TRtfToken&)
{
  // The result group's text links to the target HyperlinkTarget derives from the trimmed
  // instruction; groups nested in it inherit the target.
  if (!FFields.empty())
    Top().LinkTarget = HyperlinkTarget(FFields.back().Instruction.trimmed());
}

// \pnlvlblt and its kin stand inside the {\*\pn} group, but describe the paragraph around it.
void TRtfBuilder::SetList(TRtfListKind AKind)
{
  // Searches from the innermost group outward for the nearest one whose text goes into the
  // document; with none, nothing is marked.
  for (auto lState = FStack.rbegin(); lState != FStack.rend(); ++lState) {
    if (lState->Destination == TDestination::Text) {
      lState->Para.List = AKind;
      return;
    }
  }
}

void TRtfBuilder::CommitFont()
{
  const QString lName = FFontName.trimmed();
  if (!lName.isEmpty())
    FTables.Fonts[FFontId] = lName;
  FFontName.clear();
}

void TRtfBuilder::SetComponent(int& AComponent, const TRtfToken& AToken)
{
  // Components outside 0..255 are clamped, e.g. \red300 gives 255.
  AComponent = std::clamp(AToken.Param, 0, 255);
  FColorGiven = true;
}

void TRtfBuilder::CommitColor()
{
  // An entry without components is the automatic colour.
  FTables.Colors.push_back(FColorGiven ? QColor(FRed, FGreen, FBlue) : QColor());
  FRed = FGreen = FBlue = 0;
  FColorGiven = false;
}

void TRtfBuilder::Flush()
{
  // With nothing to insert FParagraphPending stays set, so braces and control words after a \par
  // open no block.
  if (FPending.isEmpty())
    return;
  // The block a \par closed opens only with the text that follows it; ApplyParagraph sets its
  // format at its own end.
  if (std::exchange(FParagraphPending, false))
    FCursor.insertBlock();
  FCursor.insertText(FPending, CharFormat());
  FPending.clear();
}

void TRtfBuilder::EndParagraph()
{
  // A \par in the font table, a skipped group or any other non-text destination ends no paragraph.
  if (Top().Destination != TDestination::Text)
    return;
  Flush();
  if (FParagraphPending)
    FCursor.insertBlock(); // the paragraph that this \par closes is empty
  ApplyParagraph();
  FParagraphPending = true;
}

// A paragraph that writes its own marker (\pntext, the number text that rich text writers add for every
// reader) shows it as text, at the first-line indent; Qt's list would draw a second marker right before the
// text. Only numbering without such text becomes a Qt list.
void TRtfBuilder::ApplyParagraph()
{
  // A copy, so that dropping the list for a \pntext paragraph leaves the group's state as it was.
  TRtfParaState lPara = Top().Para;
  if (std::exchange(FNumberText, false))
    lPara.List = TRtfListKind::None;
  FCursor.setBlockFormat(RtfBlockFormat(lPara));
  FCursor.setBlockCharFormat(CharFormat()); // the paragraph mark's formatting sizes an empty paragraph
  ApplyList(lPara.List);
}

// Consecutive items of one kind form one list; a new block inherits its predecessor's list.
void TRtfBuilder::ApplyList(TRtfListKind AKind)
{
  // Example: for two bullet paragraphs in a row the first creates a disc list and the second's
  // block inherits it and returns early; a following plain paragraph leaves the list and clears
  // FList, and a numbered one after bullets starts a new decimal list.
  QTextBlock lBlock = FCursor.block();
  const QTextListFormat::Style lStyle =
      AKind == TRtfListKind::Bullet ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal;
  const bool lSameList = FList && FList->format().style() == lStyle;
  if (AKind != TRtfListKind::None && lSameList && lBlock.textList() == FList)
    return;
  // The block leaves any list it inherited before it joins another one or none.
  if (QTextList* lOld = lBlock.textList())
    lOld->remove(lBlock);
  if (AKind == TRtfListKind::None) {
    FList = nullptr;
  } else if (lSameList) {
    FList->add(lBlock);
  } else {
    QTextListFormat lFormat;
    lFormat.setStyle(lStyle);
    lFormat.setIndent(0); // the paragraph's own left indent places the item
    // createList makes the cursor's block the first item of the new list.
    FList = FCursor.createList(lFormat);
  }
}

void TRtfBuilder::Finish()
{
  Flush();
  // A final \par closes the last paragraph; it opens no empty one after it.
  if (!FParagraphPending)
    ApplyParagraph();
}

} // namespace

void TRtfReader::Load(QByteArrayView ARtf, QTextDocument& ADocument)
{
  // Undo is off while loading, so no loading step can be undone; the earlier setting is restored
  // at the end.
  const bool lUndo = ADocument.isUndoRedoEnabled();
  ADocument.setUndoRedoEnabled(false);
  ADocument.clear();
  // Input without the {\rtf header is shown as plain text decoded as UTF-8.
  if (!ARtf.startsWith("{\\rtf")) {
    ADocument.setPlainText(QString::fromUtf8(ARtf));
  } else {
    TRtfLexer lLexer(std::string_view(ARtf.data(), static_cast<std::size_t>(ARtf.size())));
    // One edit block: the document is laid out once at its end, not after every insertion.
    QTextCursor lBlock(&ADocument);
    lBlock.beginEditBlock();
    TRtfBuilder lBuilder(ADocument);
    lBuilder.Read(lLexer);
    lBlock.endEditBlock();
  }
  ADocument.setUndoRedoEnabled(lUndo);
  // The freshly loaded document counts as unchanged.
  ADocument.setModified(false);
}
