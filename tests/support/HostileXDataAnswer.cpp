/*
 * Builds oversized XData answer bodies and pushes one through the program's own XData client. The
 * hand-over engine stands in for the network, so the body exists only once.
 */
#include "tests/support/HostileXDataAnswer.h"

#include "ORM/ORM.Func.AES.Keys.h"
#include "ORM/ORM.Func.AES.h"
#include "ORM/ORM.Func.XData.Sync.h"
#include "ORM/ORM.Intf.AppServer.XData.h"
#include "tests/support/HandOverHttpEngine.h"

#include <algorithm>
#include <cstring>
#include <string_view>

TBytes NestedArraysAnswer(std::size_t ABytes)
{
  constexpr std::string_view cStart = R"({"value":[)";
  constexpr std::string_view cItem = "[[1]],";
  // Makes room for the start, items up to ABytes plus one item of overshoot, and the closing
  // brace. The do-while below stops at the first size of at least ABytes.
  TBytes lBody(cStart.size() + std::max(ABytes, cItem.size()) + cItem.size() + 1);
  std::size_t lSize = 0;
  const auto lPut = [&](std::string_view AText) {
    std::memcpy(lBody.data() + lSize, AText.data(), AText.size());
    lSize += AText.size();
  };
  lPut(cStart);
  do
    lPut(cItem);
  while (lSize < ABytes);
  // Example: ABytes 20 writes the 10-byte start and two 6-byte items (22 bytes). It then turns the
  // last comma into "]" and appends "}", 23 bytes in all.
  lBody[lSize - 1] = ']';
  lPut("}");
  lBody.resize(lSize);
  return lBody;
}

TBytes LongErrorTextAnswer(std::size_t ABytes)
{
  const std::string_view cStart = R"({"value":false,"AError":")";
  // The buffer starts as all "e". The 25-byte start is copied over its front, and the last two
  // bytes become the quote and brace. ABytes 3 gives {"value":false,"AError":"eee"}.
  TBytes lBody(cStart.size() + ABytes + 2, 'e');
  std::memcpy(lBody.data(), cStart.data(), cStart.size());
  lBody[lBody.size() - 2] = '"';
  lBody.back() = '}';
  return lBody;
}

std::string UpdateQueryAnsweredWith(TBytes ABody, bool AEncrypted)
{
  TCurlResponse lAnswer{200, "OK", {{"Content-Type", "application/json"}}, {}};
  if (AEncrypted)
    lAnswer.Body = AESEncrypt(std::move(ABody), GetXDataRecvKey(), 0);
  else {
    lAnswer.Body = std::move(ABody);
    lAnswer.Headers.emplace_back("Tarvo-Encryption", GetEncryptionHeaderToken());
  }
  TXDataClient lClient(std::make_unique<THttpClient>(std::make_unique<THandOverHttpEngine>(std::move(lAnswer))));
  lClient.SetUri("https://appserver.test/XData/AppServer");
  lClient.HttpClient().OnSendingRequest = TXDataSync::GetOnSendingRequest("", xdEnrypted);
  lClient.HttpClient().OnResponseReceived = GetOnResponseReceived();
  std::string lError;
  try {
    const std::string lResult = lClient.Service<IAppServerBLZ>()->BLZUpdateVerfuegbar(46000, lError) ? "true" : "false";
    return lError.empty() ? lResult : lResult + ": " + lError;
  } catch (const std::exception& E) {
    return E.what();
  }
}
