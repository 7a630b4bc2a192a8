#include "platform/vcl/MemoLines.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ErrorReason.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextOption>

#include <cerrno>

namespace {

EInOutError SaveError(const QString& AFileName, const QString& AReason)
{
  return EInOutError("Die Datei \"" + AFileName.toStdString() +
                     "\" konnte nicht gespeichert werden: " + AReason.toStdString());
}

// The reason of the failure that QSaveFile reported just now: the system's error code where the last call
// left one, else Qt's own text (Qt's checks before any system call).
QString SaveFailure(const QSaveFile& AFile)
{
  return ErrorReason(errno, AFile.errorString());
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

void InstallLeftToRightLines(QPlainTextEdit& AMemo)
{
  QTextOption lOption = AMemo.document()->defaultTextOption();
  lOption.setTextDirection(Qt::LeftToRight);
  AMemo.document()->setDefaultTextOption(lOption);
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
    throw SaveError(AFileName, QStringLiteral("Kein Dateiname angegeben"));
  if (QFileInfo(AFileName).isDir())
    throw SaveError(AFileName, ErrorReason(EISDIR, QString()));
  QSaveFile lFile(AFileName);
  lFile.setDirectWriteFallback(true); // a writable file in a read-only folder can still be replaced
  errno = 0;
  if (!lFile.open(QIODevice::WriteOnly))
    throw SaveError(AFileName, SaveFailure(lFile));
  if (lFile.write(lBytes) != lBytes.size() || !lFile.commit())
    throw SaveError(AFileName, SaveFailure(lFile));
}
