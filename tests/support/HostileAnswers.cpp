/*
 * Holds the table of hostile HTTP answers for parameterised tests and plays each answer on a
 * scripted peer connection. The endless cases send a fixed head, then repeat a small unit in large
 * blocks until a write fails. The gzip case sends one finite body with its length and then waits
 * for the client to close. HostileScript answers only after a request was read.
 */
#include "tests/support/HostileAnswers.h"

#include "tests/support/Compressed.h"

namespace {

constexpr std::size_t cGzipPlainSize = 70u * 1024 * 1024;

// Sends AHead once and then AUnit again and again.
void SendEndlessly(TPeerConnection& AConnection, const std::string& AHead, const std::string& AUnit)
{
  // Repeating the unit into a block of at least 64 KiB keeps the number of writes low. A failed
  // write, as when the client closes, ends the loop.
  std::string lBlock;
  while (lBlock.size() < 64 * 1024)
    lBlock += AUnit;
  if (!AConnection.TryWrite(AHead))
    return;
  while (AConnection.TryWrite(lBlock)) {
  }
}

const std::string& GzipBomb()
{
  // Built once per process on first use, since every test of the case sends the same bytes.
  static const std::string lBody = GzipOfZeros(cGzipPlainSize);
  return lBody;
}

} // namespace

std::vector<THostileCase> HeaderSectionCases()
{
  std::vector<THostileCase> lCases;
  for (const THostileCase& lCase : HostileCases())
    if (lCase.HeaderSection)
      lCases.push_back(lCase);
  return lCases;
}

std::string HostileCaseName(const testing::TestParamInfo<THostileCase>& AInfo)
{
  return AInfo.param.Name;
}

const std::vector<THostileCase>& HostileCases()
{
  static const std::vector<THostileCase> lCases = {
      {"EndlessHeaderLine", THostileAnswer::EndlessHeaderLine, true},
      {"EndlessHeaders", THostileAnswer::EndlessHeaders, true},
      {"EndlessInterim", THostileAnswer::EndlessInterim, true},
      {"EndlessChunkSize", THostileAnswer::EndlessChunkSize, false},
      {"EndlessChunkExtension", THostileAnswer::EndlessChunkExtension, false},
      {"EndlessTrailers", THostileAnswer::EndlessTrailers, true},
      {"EndlessBody", THostileAnswer::EndlessBody, false},
      {"HugeGzipBody", THostileAnswer::HugeGzipBody, false},
  };
  return lCases;
}

void SendHostileAnswer(TPeerConnection& AConnection, THostileAnswer AAnswer)
{
  const std::string lChunked = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                               "Transfer-Encoding: chunked\r\n\r\n";
  switch (AAnswer) {
  case THostileAnswer::EndlessHeaderLine: return SendEndlessly(AConnection, "HTTP/1.1 200 OK\r\nX-Endless: ", "a");
  case THostileAnswer::EndlessHeaders: return SendEndlessly(AConnection, "HTTP/1.1 200 OK\r\n", "X-More: a\r\n");
  case THostileAnswer::EndlessInterim: return SendEndlessly(AConnection, "", "HTTP/1.1 100 Continue\r\n\r\n");
  // A chunk-size line of zeros that never gets its CRLF, so the reader never learns the chunk
  // size.
  case THostileAnswer::EndlessChunkSize: return SendEndlessly(AConnection, lChunked, "0");
  case THostileAnswer::EndlessChunkExtension: return SendEndlessly(AConnection, lChunked + "5;", "a=b;");
  case THostileAnswer::EndlessTrailers:
    return SendEndlessly(AConnection, lChunked + "5\r\nhello\r\n0\r\n", "X-Trailer: a\r\n");
  case THostileAnswer::EndlessBody:
    // Without Content-Length or chunked coding, the body ends only when the connection closes.
    return SendEndlessly(AConnection, "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n",
                         std::string(1024, 'b'));
  case THostileAnswer::HugeGzipBody:
    AConnection.TryWrite("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Encoding: gzip\r\n"
                         "Content-Length: " +
                         std::to_string(GzipBomb().size()) + "\r\n\r\n" + GzipBomb());
    // This body is finite, so the peer holds the connection open until the client closes it,
    // rather than ending first.
    return AConnection.WaitForClose();
  }
}

TScriptedPeer::TScript HostileScript(THostileAnswer AAnswer)
{
  return [AAnswer](TPeerConnection& AConnection) {
    if (AConnection.ReadRequest())
      SendHostileAnswer(AConnection, AAnswer);
  };
}
