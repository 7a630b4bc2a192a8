#include "platform/vcl/RtfReader.h"

#include "tests/support/TestApplication.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<QTextDocument> Load(QByteArrayView ARtf)
{
  TestApplication();
  auto lDocument = std::make_unique<QTextDocument>();
  TRtfReader::Load(ARtf, *lDocument);
  return lDocument;
}

// The raw text of each block (line breaks as U+2028, no-break spaces kept).
QStringList Blocks(const QTextDocument& ADocument)
{
  QStringList lBlocks;
  for (QTextBlock lBlock = ADocument.begin(); lBlock.isValid(); lBlock = lBlock.next())
    lBlocks << lBlock.text();
  return lBlocks;
}

// The character format of the first occurrence of AText.
QTextCharFormat FormatOf(const QTextDocument& ADocument, const QString& AText)
{
  QTextCursor lCursor = ADocument.find(AText);
  lCursor.setPosition(lCursor.selectionStart() + 1);
  return lCursor.charFormat();
}

QByteArray HelpDocument()
{
  QFile lFile(QStringLiteral(VELMORA_SOURCE_DIR "/app/help.rtf"));
  return lFile.open(QIODevice::ReadOnly) ? lFile.readAll() : QByteArray();
}

struct TTextCase {
  const char* Name;
  QByteArray Rtf;
  QStringList Blocks;
};

void ExpectBlocks(const TTextCase& ACase)
{
  EXPECT_EQ(Blocks(*Load(ACase.Rtf)), ACase.Blocks) << ACase.Name;
}

TEST(TRtfReader, ReadsTheTextOfTheDocument)
{
  const TTextCase lCases[] = {
      {"plain text", "{\\rtf1 Hallo Welt}", {"Hallo Welt"}},
      {"a control word takes one blank", "{\\rtf1\\b  fett}", {" fett"}},
      {"hex escapes in code page 1252",
       "{\\rtf1 \\'dcberpr\\'fcfung \\'80\\'9f\\'a0}",
       {QString::fromUtf8("Überprüfung €Ÿ\u00A0")}},
      {"8-bit bytes in code page 1252", "{\\rtf1 \xfc\x80}", {QString::fromUtf8("ü€")}},
      {"\\u with its fallback skipped",
       "{\\rtf1 a\\u8364?b\\uc2\\u8364xyb\\uc0\\u252 c}",
       {QString::fromUtf8("a€b€büc")}},
      {"a fallback hex escape counts one", "{\\rtf1 \\u252\\'fc!}", {QString::fromUtf8("ü!")}},
      {"negative \\u and surrogate pairs", "{\\rtf1 \\u-10179?\\u-8704?}", {QString::fromUtf8("😀")}},
      {"escaped braces and backslash", "{\\rtf1 \\{a\\}\\\\b}", {"{a}\\b"}},
      {"line, tab and special characters",
       "{\\rtf1 a\\line b\\tab c\\~d\\emdash e\\_f}",
       {QString::fromUtf8("a\u2028b\tc\u00A0d—e\u2011f")}},
      {"line breaks in the source carry nothing", "{\\rtf1 ab\r\ncd\nef}", {"abcdef"}},
      {"a backslash before a line break ends a paragraph", "{\\rtf1 ab\\\ncd}", {"ab", "cd"}},
      {"unknown control words are ignored", "{\\rtf1 a\\foobar12 b\\foo-3c}", {"abc"}},
      {"unknown starred destinations are skipped", "{\\rtf1 a{\\*\\foobar hidden{\\b x}}b}", {"ab"}},
      {"tables and metadata are no text",
       "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}"
       "{\\info{\\title T}}{\\*\\generator G}{\\pict ffd8}a}",
       {"a"}},
      {"binary data is stepped over", QByteArray("{\\rtf1 a\\bin4 }{\\}b}"), {"ab"}},
      {"paragraphs", "{\\rtf1 a\\par b\\par\\par c}", {"a", "b", "", "c"}},
      {"a final \\par opens no empty paragraph", "{\\rtf1 a\\par}", {"a"}},
      {"a field shows its result, not its instruction", "{\\rtf1{\\field{\\*\\fldinst{PAGE}}{\\fldrslt 7}}}", {"7"}},
  };
  for (const TTextCase& lCase : lCases)
    ExpectBlocks(lCase);
}

TEST(TRtfReader, EndsMalformedDocumentsCleanly)
{
  const TTextCase lCases[] = {
      {"not rich text: plain UTF-8", "Hallo\nW\xc3\xb6rld", {"Hallo", QString::fromUtf8("Wörld")}},
      {"empty", "", {""}},
      {"nothing but the signature", "{\\rtf", {""}},
      {"unclosed groups", "{\\rtf1 a{\\b b{\\i c", {"abc"}},
      {"text after the document", "{\\rtf1 a}b{c}", {"a"}},
      {"extra closing braces", "{\\rtf1 a}}}b", {"a"}},
      {"cut in a control word", "{\\rtf1 a\\pa", {"a"}},
      {"cut in a hex escape", "{\\rtf1 a\\'d", {"a"}},
      {"a broken hex escape", "{\\rtf1 a\\'zzb\\'5x}", {"azzbx"}},
      {"a trailing backslash", "{\\rtf1 a\\", {"a"}},
      {"\\bin longer than the input", "{\\rtf1 a\\bin999 bc}", {"a"}},
      {"a negative \\bin", "{\\rtf1 a\\bin-5 b}", {"ab"}},
      {"huge parameters", "{\\rtf1\\fs99999999999\\li-99999999999\\sa99999999999\\uc99999999999 a}", {"a"}},
      {"a \\u beyond UTF-16", "{\\rtf1\\u99999 a}", {""}},
      {"control bytes",
       QByteArray("{\\rtf1 a\0b\x01"
                  "c\td}",
                  15),
       {"abc\td"}},
      {"a colour index beyond the table", "{\\rtf1{\\colortbl;}\\cf99 a\\highlight-5 b}", {"ab"}},
      {"a font table entry without semicolon", "{\\rtf1{\\fonttbl{\\f0 Arial}}a}", {"a"}},
      {"a field result without a field", "{\\rtf1{\\fldrslt a}}", {"a"}},
      {"a field instruction without a field", "{\\rtf1{\\*\\fldinst HYPERLINK x}a}", {"a"}},
      {"a field without a result", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}}a}", {"a"}},
  };
  for (const TTextCase& lCase : lCases)
    ExpectBlocks(lCase);
}

TEST(TRtfReader, SurvivesHostileNesting)
{
  const QByteArray lDeep = "{\\rtf1 a" + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "b}";
  // Groups beyond the nesting limit are skipped whole; the document goes on after them.
  EXPECT_EQ(Blocks(*Load(lDeep)), QStringList{"ab"});
  EXPECT_EQ(Blocks(*Load("{\\rtf1 a" + QByteArray(100000, '{'))), QStringList{"a"});
}

TEST(TRtfReader, EveryTruncationOfARealDocumentKeepsTheTextSoFar)
{
  const QByteArray lRtf = HelpDocument();
  ASSERT_FALSE(lRtf.isEmpty());
  const QString lFull = Load(lRtf)->toPlainText();
  // Shorter than "{\\rtf" the bytes are no rich text.
  for (qsizetype lLength = 5; lLength < lRtf.size(); ++lLength) {
    const QString lText = Load(lRtf.first(lLength))->toPlainText();
    ASSERT_TRUE(lFull.startsWith(lText)) << "cut at " << lLength << ": " << lText.toStdString();
  }
}

TEST(TRtfReader, TakesDamagedBytesWithoutHarm)
{
  const QByteArray lRtf = HelpDocument();
  ASSERT_FALSE(lRtf.isEmpty());
  QRandomGenerator lRandom(20261212); // fixed, so that a failure can be repeated
  const char CSpecial[] = "{}\\'*;0123456789-\r\n\xff";
  for (int lRound = 0; lRound < 300; ++lRound) {
    QByteArray lDamaged = lRtf;
    for (int lHit = 0; lHit < 8; ++lHit)
      lDamaged[lRandom.bounded(static_cast<int>(lDamaged.size()))] =
          CSpecial[lRandom.bounded(static_cast<int>(sizeof CSpecial - 1))];
    Load(lDamaged); // what matters is that nothing breaks, also under the sanitizers
  }
}

TEST(TRtfReader, AppliesFontsSizesStylesAndColours)
{
  const auto lDocument = Load("{\\rtf1\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}{\\f1 Calibri;}}"
                              "{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"
                              "a\\f1\\fs22\\b b\\b0\\i c\\i0\\ul d\\ulnone\\cf2 e\\cf0{\\b\\strike f}g\\plain h}");
  struct TFormatCase {
    const char* Text;
    const char* Family;
    double Points;
    bool Bold, Italic, Underline, Strike;
    QColor Color;
  };
  const TFormatCase lCases[] = {
      {"a", "Tahoma", 12, false, false, false, false, {}},       {"b", "Calibri", 11, true, false, false, false, {}},
      {"c", "Calibri", 11, false, true, false, false, {}},       {"d", "Calibri", 11, false, false, true, false, {}},
      {"e", "Calibri", 11, false, false, false, false, Qt::red}, {"f", "Calibri", 11, true, false, false, true, {}},
      {"g", "Calibri", 11, false, false, false, false, {}},      {"h", "Tahoma", 12, false, false, false, false, {}},
  };
  for (const TFormatCase& lCase : lCases) {
    const QTextCharFormat lFormat = FormatOf(*lDocument, lCase.Text);
    EXPECT_EQ(lFormat.fontFamilies().toStringList(), QStringList{lCase.Family}) << lCase.Text;
    EXPECT_EQ(lFormat.fontPointSize(), lCase.Points) << lCase.Text;
    EXPECT_EQ(lFormat.fontWeight() == QFont::Bold, lCase.Bold) << lCase.Text;
    EXPECT_EQ(lFormat.fontItalic(), lCase.Italic) << lCase.Text;
    EXPECT_EQ(lFormat.fontUnderline(), lCase.Underline) << lCase.Text;
    EXPECT_EQ(lFormat.fontStrikeOut(), lCase.Strike) << lCase.Text;
    EXPECT_EQ(lFormat.hasProperty(QTextFormat::ForegroundBrush) ? lFormat.foreground().color() : QColor(), lCase.Color)
        << lCase.Text;
  }
}

TEST(TRtfReader, AppliesParagraphFormats)
{
  const auto lDocument =
      Load("{\\rtf1\\pard\\qc\\li720\\ri360\\fi-360\\sb120\\sa200\\sl276\\slmult1 a\\par\\pard\\sl-300 b\\par"
           "\\pard c}");
  const QTextBlockFormat lFirst = lDocument->findBlockByNumber(0).blockFormat();
  EXPECT_EQ(lFirst.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_DOUBLE_EQ(lFirst.leftMargin(), 48);
  EXPECT_DOUBLE_EQ(lFirst.rightMargin(), 24);
  EXPECT_DOUBLE_EQ(lFirst.textIndent(), -24);
  EXPECT_DOUBLE_EQ(lFirst.topMargin(), 8);
  EXPECT_DOUBLE_EQ(lFirst.bottomMargin(), 200 / 15.0);
  EXPECT_EQ(lFirst.lineHeightType(), QTextBlockFormat::ProportionalHeight);
  EXPECT_DOUBLE_EQ(lFirst.lineHeight(), 115);

  const QTextBlockFormat lSecond = lDocument->findBlockByNumber(1).blockFormat();
  EXPECT_EQ(lSecond.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  EXPECT_DOUBLE_EQ(lSecond.leftMargin(), 0);
  EXPECT_EQ(lSecond.lineHeightType(), QTextBlockFormat::FixedHeight);
  EXPECT_DOUBLE_EQ(lSecond.lineHeight(), 20);

  // The last paragraph has no \par and still gets its formatting.
  EXPECT_EQ(lDocument->findBlockByNumber(2).blockFormat().lineHeightType(), QTextBlockFormat::SingleHeight);
}

// A numbered paragraph's own number text (\pntext) is its marker; Qt draws a marker only for numbering
// that comes without one.
TEST(TRtfReader, ShowsEachParagraphsNumberTextAsItsMarker)
{
  const auto lDocument =
      Load("{\\rtf1{\\fonttbl{\\f0 Tahoma;}{\\f2\\fcharset2 Symbol;}}a\\par"
           "\\pard{\\pntext\\f2\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720 b\\par"
           "{\\pntext\\f2\\'b7\\tab}c\\par\\pard d\\'b7\\par{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}e\\par"
           "\\pard{\\*\\pn\\pnlvlbody\\pndec}f\\par}");
  // The Symbol font's bullet is the bullet; the same byte in another font is the middle dot.
  ASSERT_EQ(Blocks(*lDocument), (QStringList{"a", "\u2022\tb", "\u2022\tc", "d\u00b7", "1.\te", "f"}));
  for (const int lBlock : {0, 1, 2, 3, 4})
    EXPECT_EQ(lDocument->findBlockByNumber(lBlock).textList(), nullptr) << lBlock;
  const QTextList* lNumbered = lDocument->findBlockByNumber(5).textList();
  ASSERT_NE(lNumbered, nullptr);
  EXPECT_EQ(lNumbered->format().style(), QTextListFormat::ListDecimal);

  const QTextBlockFormat lItem = lDocument->findBlockByNumber(2).blockFormat();
  EXPECT_DOUBLE_EQ(lItem.leftMargin(), 48);
  EXPECT_DOUBLE_EQ(lItem.textIndent(), -24);
  ASSERT_EQ(lItem.tabPositions().size(), 1);
  EXPECT_DOUBLE_EQ(lItem.tabPositions().front().position, 24) << "from the start of the first line";
}

// Where a character of ABlock stands once laid out, in pixels from the left edge of the text area.
qreal XOf(const QTextBlock& ABlock, int APosition)
{
  const QTextLayout* lLayout = ABlock.layout();
  return lLayout->position().x() + lLayout->lineAt(0).cursorToX(APosition) - ABlock.document()->documentMargin();
}

// A hanging indent (first line -360 twips, left 720 twips): the marker at 360 twips, the text after its tab
// at 720 twips, and a wrapped line's text at 720 twips too; a plain paragraph's tab keeps the default stops.
TEST(TRtfReader, PlacesTheMarkerAtTheFirstLineIndentAndTheTextAtTheLeftIndent)
{
  int lWrapped = 0;
  for (const QByteArray& lRtf : {HelpDocument(), QByteArray("{\\rtf1{\\fonttbl{\\f2\\fcharset2 Symbol;}}"
                                                            "\\pard{\\pntext\\f2\\'b7\\tab}\\fi-360\\li720 "
                                                            "Ein Absatz, der lang genug ist, um umzubrechen\\par}")}) {
    const auto lDocument = Load(lRtf);
    lDocument->setTextWidth(200);
    lDocument->size(); // lays the document out
    int lItems = 0;
    for (QTextBlock lBlock = lDocument->begin(); lBlock.isValid(); lBlock = lBlock.next()) {
      if (!lBlock.text().startsWith(u'\u2022'))
        continue;
      ++lItems;
      const QTextLayout* lLayout = lBlock.layout();
      ASSERT_GT(lLayout->lineCount(), 0);
      EXPECT_NEAR(XOf(lBlock, 0), 24, 0.5) << lBlock.text().toStdString();
      EXPECT_NEAR(XOf(lBlock, 2), 48, 0.5) << lBlock.text().toStdString();
      if (lLayout->lineCount() > 1) {
        ++lWrapped;
        EXPECT_NEAR(lLayout->position().x() + lLayout->lineAt(1).x() - lDocument->documentMargin(), 48, 0.5);
      }
    }
    EXPECT_GT(lItems, 0);
  }
  EXPECT_GT(lWrapped, 0);
  const auto lPlain = Load("{\\rtf1\\pard a\\tab b\\par}");
  lPlain->setTextWidth(400);
  lPlain->size();
  EXPECT_NEAR(XOf(lPlain->begin(), 2), lPlain->defaultTextOption().tabStopDistance(), 0.5);
}

TEST(TRtfReader, ShowsHyperlinkFieldsAsLinks)
{
  const struct {
    const char* Instruction;
    const char* Target; // empty: no link
  } lCases[] = {
      {"HYPERLINK https://a.example/x ", "https://a.example/x"},
      {"HYPERLINK \"https://a.example/a b\"", "https://a.example/a b"},
      {"hyperlink https://a.example/", "https://a.example/"},
      {"HYPERLINK \\\\l \"Ziel\"", "#Ziel"},
      {"HYPERLINK \"https://a.example/\" \\\\o \"Tipp\" \\\\t _blank", "https://a.example/"},
      {"{HYPERLINK }{https://a.example/split}", "https://a.example/split"},
      {"PAGE", ""},
  };
  for (const auto& lCase : lCases) {
    const auto lDocument =
        Load(QByteArray("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}{\\field{\\*\\fldinst{") + lCase.Instruction +
             "}}{\\fldrslt{Link}}}nach {\\field{\\*\\fldinst{" + lCase.Instruction + "}}{\\fldrslt{\\cf1 Rot}}}}");
    const QTextCharFormat lLink = FormatOf(*lDocument, "Link");
    EXPECT_EQ(lLink.anchorHref(), lCase.Target) << lCase.Instruction;
    EXPECT_EQ(lLink.isAnchor(), *lCase.Target != 0) << lCase.Instruction;
    EXPECT_FALSE(FormatOf(*lDocument, "nach").isAnchor()) << lCase.Instruction;
    if (*lCase.Target) {
      EXPECT_TRUE(lLink.fontUnderline());
      EXPECT_EQ(lLink.foreground().color(), QColor(Qt::blue));
      EXPECT_EQ(FormatOf(*lDocument, "Rot").foreground().color(), QColor(Qt::red)); // its own colour holds
    }
  }
}

TEST(TRtfReader, ReplacesTheDocumentWithoutAnUndoStep)
{
  TestApplication();
  QTextDocument lDocument;
  lDocument.setPlainText("alt");
  TRtfReader::Load("{\\rtf1 neu}", lDocument);
  EXPECT_EQ(lDocument.toPlainText(), "neu");
  EXPECT_FALSE(lDocument.isUndoAvailable());
  EXPECT_FALSE(lDocument.isModified());
  EXPECT_TRUE(lDocument.isUndoRedoEnabled());
}

} // namespace
