// The rich edit's RTF reader on any bytes: it promises to take them all (unknown words skipped,
// unbalanced or truncated documents ended cleanly), so nothing may escape it.

#include "tests/fuzz/FuzzSupport.h"

#include "platform/vcl/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* AArgc, char*** AArgv)
{
  // Fonts need an application object; the offscreen platform needs no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication lApplication(*AArgc, *AArgv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
  QTextDocument lDocument;
  TRtfReader::Load(QByteArrayView(AData, static_cast<qsizetype>(ASize)), lDocument);
  FuzzCheck(lDocument.characterCount() >= 1, "a document without its final paragraph mark");
  return 0;
}
