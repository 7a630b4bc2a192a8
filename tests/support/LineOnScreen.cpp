/*
 * Measures, by the block's own text layout, where one line of a plain text box starts, where its
 * text after the leading blanks starts, and where its first Latin letter stands.
 */
#include "tests/support/LineOnScreen.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextLayout>

TLineOnScreen LineOnScreen(QPlainTextEdit& AMemo, int ALine)
{
  const QTextBlock lBlock = AMemo.document()->findBlockByNumber(ALine);
  AMemo.document()->documentLayout()->blockBoundingRect(lBlock); // lays the block out
  // Only the block's first visual line is measured, so a wrapped block reports positions on that
  // line.
  const QTextLine lLine = lBlock.layout()->lineAt(0);
  const QString lText = lBlock.text();
  const auto lIndent = static_cast<int>(lText.indexOf(QRegularExpression(QStringLiteral("\\S"))));
  const auto lLatin = static_cast<int>(lText.indexOf(QRegularExpression(QStringLiteral("[A-Za-z]"))));
  return {lBlock.layout()->textOption().textDirection(), lLine.cursorToX(0), lLine.cursorToX(lIndent),
          lLine.cursorToX(lLatin)};
}
