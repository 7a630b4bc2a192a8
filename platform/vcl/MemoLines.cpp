#include "platform/vcl/MemoLines.h"

#include "platform/rtl/SysUtils.h"

#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextBlock>

namespace {

std::string FileError(const char* AAction, const QString& AFileName, const QString& AReason)
{
  return std::string(AAction) + " \"" + AFileName.toStdString() + "\": " + AReason.toStdString();
}

} // namespace

QStringList TMemoLines::Strings() const
{
  QStringList lLines;
  // A block may hold line breaks of its own (Shift+Return types U+2028); each shows as a line.
  for (QTextBlock lBlock = FMemo.document()->begin(); lBlock.isValid(); lBlock = lBlock.next())
    lLines << lBlock.text().split(QChar::LineSeparator);
  if (!lLines.isEmpty() && lLines.back().isEmpty())
    lLines.pop_back();
  return lLines;
}

QString TMemoLines::Text() const
{
  QString lText;
  for (const QString& lLine : Strings())
    lText += lLine + QStringLiteral("\r\n");
  return lText;
}

void TMemoLines::Add(const QString& ALine)
{
  QTextCursor lCursor(FMemo.document());
  lCursor.movePosition(QTextCursor::End);
  if (!lCursor.block().text().isEmpty())
    lCursor.insertBlock();
  QString lLines = ALine;
  lLines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  lCursor.insertText(lLines + u'\n');
  FMemo.setTextCursor(lCursor);
  FMemo.ensureCursorVisible();
}

void TMemoLines::Clear()
{
  FMemo.clear();
}

void TMemoLines::SaveToFile(const QString& AFileName) const
{
  // The system's text encoding is UTF-8 here; a legacy single-byte file would garble every umlaut.
  const QByteArray lBytes = Text().toUtf8();
  // QSaveFile would write a temporary file into the working folder before it fails on an empty name.
  if (AFileName.isEmpty())
    throw EInOutError(FileError("Cannot create file", AFileName, QStringLiteral("No file name given")));
  QSaveFile lFile(AFileName);
  lFile.setDirectWriteFallback(true); // a writable file in a read-only folder can still be replaced
  if (!lFile.open(QIODevice::WriteOnly))
    throw EInOutError(FileError("Cannot create file", AFileName, lFile.errorString()));
  if (lFile.write(lBytes) != lBytes.size() || !lFile.commit())
    throw EInOutError(FileError("Cannot write file", AFileName, lFile.errorString()));
}
