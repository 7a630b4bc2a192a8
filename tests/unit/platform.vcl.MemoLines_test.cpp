#include "platform/vcl/MemoLines.h"

#include "platform/rtl/SysUtils.h"
#include "tests/support/LineOnScreen.h"
#include "tests/support/TestApplication.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

TEST(TMemoLines, AFinalLineBreakEndsTheLastLineAndAddsNone)
{
  TestApplication();
  const struct {
    const char* Text;
    QStringList Lines;
  } lCases[] = {
      {"", {}}, {"a", {"a"}}, {"a\n", {"a"}}, {"a\n\n", {"a", ""}}, {"\n", {""}}, {"a\nb", {"a", "b"}},
  };
  for (const auto& lCase : lCases) {
    QPlainTextEdit lMemo;
    lMemo.setPlainText(lCase.Text);
    EXPECT_EQ(TMemoLines(lMemo).Strings(), lCase.Lines) << lCase.Text;
    EXPECT_EQ(TMemoLines(lMemo).Text(), lCase.Lines.isEmpty() ? QString() : lCase.Lines.join("\r\n") + "\r\n")
        << lCase.Text;
  }
}

// Shift+Return breaks the line inside its text block (U+2028); the box shows two lines, so they are two.
TEST(TMemoLines, ALineBreakInsideABlockSeparatesLinesToo)
{
  TestApplication();
  QPlainTextEdit lMemo;
  QTest::keyClicks(&lMemo, "oben");
  QTest::keyClick(&lMemo, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(&lMemo, "unten");
  ASSERT_EQ(lMemo.document()->blockCount(), 1) << "Qt's own line break changed";
  EXPECT_EQ(TMemoLines(lMemo).Strings(), (QStringList{"oben", "unten"}));

  QTemporaryDir lDir;
  TMemoLines(lMemo).SaveToFile(lDir.filePath("a.txt"));
  QFile lFile(lDir.filePath("a.txt"));
  ASSERT_TRUE(lFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(lFile.readAll(), "oben\r\nunten\r\n");
}

TEST(TMemoLines, AddAppendsWholeLines)
{
  TestApplication();
  QPlainTextEdit lMemo;
  TMemoLines lLines(lMemo);
  lLines.Add("Aufruf");
  lLines.Add("Fehler: erste Zeile\r\nzweite Zeile");
  lLines.Add("");
  EXPECT_EQ(lLines.Strings(), (QStringList{"Aufruf", "Fehler: erste Zeile", "zweite Zeile", ""}));

  lMemo.setPlainText("getippt ohne Zeilenende");
  lLines.Add("neu");
  EXPECT_EQ(lLines.Strings(), (QStringList{"getippt ohne Zeilenende", "neu"}));
  lLines.Clear();
  EXPECT_EQ(lLines.Count(), 0);
}

// Every case fails for root too: no permission is involved.
TEST(TMemoLines, SaveToFileNamesTheFileAndTheReasonInGermanWhenItFails)
{
  TestApplication();
  QTemporaryDir lDir;
  QFile lBlocker(lDir.filePath("datei"));
  ASSERT_TRUE(lBlocker.open(QIODevice::WriteOnly));
  lBlocker.write("alt");
  lBlocker.close();
  QPlainTextEdit lMemo;
  lMemo.setPlainText("x");
  const struct {
    QString FileName;
    const char* Reason;
  } lCases[] = {
      {lDir.filePath("fehlt/a.txt"), "Der Ordner existiert nicht"},
      {lDir.filePath("datei/a.txt"), "Ein Teil des Pfades ist kein Ordner"},
      {lDir.path(), "Der Name bezeichnet einen Ordner"},
      {QString(), "Kein Dateiname angegeben"},
  };
  for (const auto& lCase : lCases) {
    try {
      TMemoLines(lMemo).SaveToFile(lCase.FileName);
      ADD_FAILURE() << "no error for " << lCase.FileName.toStdString();
    } catch (const EInOutError& E) {
      EXPECT_EQ(QString::fromUtf8(E.what()), "Die Datei \"" + lCase.FileName + "\" konnte nicht gespeichert werden: " +
                                                 QString::fromUtf8(lCase.Reason));
    }
  }
  EXPECT_EQ(QDir(lDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"datei"});
  ASSERT_TRUE(lBlocker.open(QIODevice::ReadOnly));
  EXPECT_EQ(lBlocker.readAll(), "alt") << "the file in the way is left as it was";
}

// A line that begins with a right-to-left letter is still laid out left to right: its indentation
// stands at its start on screen, and its words in the program's order, so a further line of a server's
// text never shows flush left like one of the program's own lines. A right-to-left word inside reads
// right to left all the same.
TEST(TMemoLines, EveryLineIsLaidOutLeftToRight)
{
  TestApplication();
  QPlainTextEdit lMemo;
  InstallLeftToRightLines(lMemo);
  lMemo.resize(600, 300);
  lMemo.show();
  TMemoLines lLines(lMemo);
  const QString lFirstLetters[] = {QString::fromUtf8("\xD7\x90"), QString::fromUtf8("\xD8\xA8"),
                                   QString::fromUtf8("\xDE\x80")};
  for (const QString& lFirst : lFirstLetters) {
    lLines.Clear();
    lLines.Add("Fehler: Datenbank nicht erreichbar\n    " + lFirst + " Erfolgreich");
    const TLineOnScreen lLine = LineOnScreen(lMemo, 1);
    EXPECT_EQ(lLine.Direction, Qt::LeftToRight);
    EXPECT_LT(lLine.Start, lLine.Indent) << "the indentation stands first";
    EXPECT_LT(lLine.Indent, lLine.Latin) << "the words in the program's order";
    EXPECT_EQ(lLine.Start, LineOnScreen(lMemo, 0).Start) << "at the left margin, as the line above";
  }
  // Inside the line, a right-to-left word still reads right to left: the place after its first letter
  // lies right of the place after its second.
  lLines.Clear();
  lLines.Add(QString::fromUtf8("Fehler: \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"));
  const QTextBlock lBlock = lMemo.document()->firstBlock();
  const QTextLine lLine = lBlock.layout()->lineAt(0);
  EXPECT_GT(lLine.cursorToX(9), lLine.cursorToX(10));
}

} // namespace
