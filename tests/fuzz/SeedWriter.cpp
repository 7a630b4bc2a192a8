// Writes the seed corpora: fuzz_seeds <corpus folder>. The binary messages and envelopes are what
// the real writers produce in a bank-code call (the proxy over an in-process channel to the test
// server's dispatcher), captured as they travel; the texts are the cases the unit tests name.
// Envelopes carry a random nonce, so every run writes different (equally good) bytes.

#include "tests/fuzz/FuzzSupport.h"

#include "ORM/ORM.Intf.AppServer.RO.h"
#include "platform/remobjects/TROBinMessage.h"
#include "tests/support/Compressed.h"
#include "tests/support/InProcessChannel.h"
#include "tests/support/ROServerDispatcher.h"
#include "tests/support/ScriptedPeer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TTrip {
  TBytes Request;
  TBytes Answer;
};

void WriteSeed(const fs::path& AFolder, const std::string& AName, const TBytes& ABytes)
{
  fs::create_directories(AFolder);
  std::ofstream lFile(AFolder / AName, std::ios::binary | std::ios::trunc);
  lFile.write(reinterpret_cast<const char*>(ABytes.data()), static_cast<std::streamsize>(ABytes.size()));
  if (!lFile)
    throw std::runtime_error("Could not write the seed " + (AFolder / AName).string());
}

void WriteSeed(const fs::path& AFolder, const std::string& AName, const std::string& AText)
{
  WriteSeed(AFolder, AName, TBytes(AText.begin(), AText.end()));
}

// One call of the bank-code service, answered by AHandler; the request and answer as they travelled.
TTrip Call(TROServerDispatcher::THandler AHandler, bool AEncrypted, const std::function<void(ITarvoBLZService&)>& ACall)
{
  TROServerDispatcher lServer(std::move(AHandler));
  TROEncryption lEncryption;
  if (AEncrypted) {
    lServer.SetKeys({cFuzzKeyText});
    lEncryption = {TROEncryptionMethod::tetRijndael, cFuzzKeyText, cFuzzKeyText};
  }
  TTrip lTrip;
  const auto lService = NewInProcessService(
      [&](const TBytes& ARequest) {
        lTrip.Request = ARequest;
        TROTransportResponse lResponse = lServer.Dispatch(ARequest);
        lTrip.Answer = lResponse.Body;
        return lResponse;
      },
      lEncryption);
  try {
    ACall(*InterfaceCast<ITarvoBLZService>(*lService));
  } catch (const Exception&) {
    // Server errors are part of what is captured.
  }
  return lTrip;
}

void UpdateCheck(ITarvoBLZService& AService)
{
  std::string lError;
  AService.BLZUpdateVerfuegbar(45838.5, lError);
}

void FileRequest(ITarvoBLZService& AService)
{
  TDateTime lDatum = 45838.5;
  std::string lError;
  AService.GetBLZDatei(lDatum, lError);
}

TROServerDispatcher::THandler AnswerUpdate(bool AResult, const std::string& AError)
{
  return [=](TROBinMessage&, TROBinMessage& AResponse, TROServerReply&) {
    AResponse.Write("Result", AResult);
    AResponse.Write("AError", AError);
  };
}

// The bank-code file: large enough to be compressed, or absent.
TROServerDispatcher::THandler AnswerFile(bool APresent)
{
  return [=](TROBinMessage&, TROBinMessage& AResponse, TROServerReply&) {
    TBytes lFile(6000);
    for (std::size_t i = 0; i < lFile.size(); ++i)
      lFile[i] = static_cast<std::uint8_t>("1002000060010000Bundesbank\n"[i % 27]);
    const TROBinaryMemoryStream lStream(lFile);
    AResponse.Write("Result", APresent ? &lStream : nullptr);
    AResponse.Write("ADatum", 45838.5, paIsDateTime);
    AResponse.Write("AError", std::string());
  };
}

void FailWith(TROBinMessage&, TROBinMessage&, TROServerReply&)
{
  throw EROTestServerError("EDatabaseError", "Verbindung zur Datenbank verloren");
}

// Structs and arrays: a statement list with its parameter lists as the database access service sends
// it, and answers that carry a list of databases and a list of module versions.
void WriteArraySeeds(const fs::path& AClient, const fs::path& AServer)
{
  TSQLStringList lStatements;
  lStatements.Add("UPDATE t SET a = :A");
  TParamMetaArray lParams;
  TParamDesc& lParam = lParams.Add().Add();
  lParam.SetName("A");
  lParam.Value().Write("\x2A", 1);
  lParams.Add(nullptr);
  TROBinMessage lRequest;
  TInProcessChannel lChannel([](const TBytes&) { return TROTransportResponse{}; });
  lRequest.Initialize(lChannel, cTarvoAppServerLibName, "TarvoAppServer2Service", "MultExecSQLParam");
  lRequest.Write("ASession", std::int64_t{1});
  lRequest.Write("ASQLList", &lStatements);
  lRequest.Write("AParams", &lParams);
  lRequest.Write("AWithTrans", true);
  lRequest.Finalize();
  WriteSeed(AServer, "param-list-request", lRequest.WriteToBytes());

  TDBParamArray lDatabases;
  TDBParamDesc& lDatabase = lDatabases.Add();
  lDatabase.SetName("Mandant 1");
  lDatabase.SetId(1);
  lDatabases.Add(nullptr);
  TROVersionInfoList lVersions;
  TROVersionInfo& lVersion = lVersions.Add();
  lVersion.SetModul(4);
  lVersion.SetMinVersion("1.0");
  lVersion.SetMaxVersion("2.5");
  for (const auto& [lName, lWrite] : std::initializer_list<std::pair<const char*, std::function<void(TROBinMessage&)>>>{
           {"databases-answer", [&](TROBinMessage& AAnswer) { AAnswer.Write("Result", &lDatabases); }},
           {"version-info-answer", [&](TROBinMessage& AAnswer) { AAnswer.Write("Result", &lVersions); }}}) {
    TROBinMessage lAnswer;
    lAnswer.InitializeResponse();
    lWrite(lAnswer);
    lAnswer.Write("AError", std::string());
    lAnswer.Finalize();
    WriteSeed(AClient, lName, lAnswer.WriteToBytes());
  }
}

void WriteMessageSeeds(const fs::path& ARoot)
{
  const fs::path lClient = ARoot / "BinMessageClient";
  const fs::path lServer = ARoot / "BinMessageServer";
  const TTrip lTrue = Call(AnswerUpdate(true, ""), false, UpdateCheck);
  WriteSeed(lServer, "update-check-request", lTrue.Request);
  WriteSeed(lClient, "update-check-true", lTrue.Answer);
  WriteSeed(lClient, "update-check-false-error-text",
            Call(AnswerUpdate(false, "Prüfung nicht möglich: Datenbank gesperrt"), false, UpdateCheck).Answer);
  WriteSeed(lClient, "server-exception", Call(FailWith, false, UpdateCheck).Answer);
  const TTrip lFile = Call(AnswerFile(true), false, FileRequest);
  WriteSeed(lServer, "file-request", lFile.Request);
  WriteSeed(lClient, "file-compressed", lFile.Answer);
  WriteSeed(lClient, "file-absent", Call(AnswerFile(false), false, FileRequest).Answer);
  WriteSeed(lClient, "plain-text-reason", std::string("Could not decrypt the request"));

  // A request large enough to be compressed (an operation of another service: a string and a Binary).
  TROBinMessage lRequest;
  lRequest.SetUseCompression(true);
  TInProcessChannel lChannel([](const TBytes&) { return TROTransportResponse{}; });
  lRequest.Initialize(lChannel, cTarvoAppServerLibName, "TarvoDBService", "ExecuteSQL");
  lRequest.Write("Text", std::string(3000, 'S'));
  const TROBinaryMemoryStream lBinary(TBytes(2000, 0x5A));
  lRequest.Write("Binary", &lBinary);
  lRequest.Finalize();
  WriteSeed(lServer, "compressed-request", lRequest.WriteToBytes());

  WriteArraySeeds(lClient, lServer);

  const fs::path lEnvelope = ARoot / "Envelope";
  const TTrip lSealed = Call(AnswerUpdate(true, ""), true, UpdateCheck);
  WriteSeed(lEnvelope, "sealed-request", lSealed.Request);
  WriteSeed(lEnvelope, "sealed-answer", lSealed.Answer);
  WriteSeed(lEnvelope, "sealed-exception", Call(FailWith, true, UpdateCheck).Answer);
}

void WriteTextSeeds(const fs::path& AFolder, const std::vector<std::string>& ATexts)
{
  for (std::size_t i = 0; i < ATexts.size(); ++i)
    WriteSeed(AFolder, "case-" + std::to_string(i + 1), ATexts[i]);
}

// Status index, content-type index, form (the target's tables: 0 encrypted, 1 plain with the marker,
// 2 as it is), then the body.
std::string XDataAnswer(char AStatus, char AContentType, char AForm, const std::string& ABody)
{
  return std::string{AStatus, AContentType, AForm} + ABody;
}

void WriteTextCorpora(const fs::path& ARoot)
{
  WriteTextSeeds(ARoot / "SplitProxy",
                 {"proxy.example:3128", "proxy.example", "", ":8080", "proxy.example:", "host:3128:extra",
                  "fe80::1:8080", R"("fe80::1":8080)", R"("a""b":1)", R"("unclosed:1)", " host : 80 ", "IP-Adresse"});
  WriteTextSeeds(ARoot / "FileVersionText",
                 {"1.2.3.4", "1.2", "", "   ", "word", "1.2.3.4.5", "1.2.3.4 word", "1.2 word.3", "1..3", ".1",
                  "70000.1.1.1", "-1.0.0.0", R"("1".2)", "1.2.", "\t1\x01.2"});
  WriteTextSeeds(ARoot / "CompareVersion", {"1.2\n1.2.0.0", "1.2.3.4.5\n1.2.3.4", "1.10\n1.9", "\n", "a.b\n0.0",
                                            "2147483647.0\n-2147483648.0", "+1.2\n1.2", "1.2.3.4\n1.2.3.4.0"});
  WriteTextSeeds(ARoot / "XDataResponse",
                 {XDataAnswer(0, 0, 0, R"({"value":true,"AError":""})"),
                  XDataAnswer(0, 1, 1, std::string(R"({"value":false,"AError":"Kein Update"})") + "\x05\x05\x05"),
                  XDataAnswer(0, 0, 0, R"({"value":"AAECAwQ=","ADatum":"2026-12-12T14:03:12.345"})"),
                  XDataAnswer(0, 0, 1, R"({"Value":null,"aerror":null,"ADatum":"2026-12-12T14:03:12.1234567"})"),
                  XDataAnswer(4, 0, 0, R"({"error":{"code":"InvalidBody","message":"Body could not be decrypted"}})"),
                  XDataAnswer(3, 0, 1, R"({"error":{"code":"NotFound","message":"Service not found"}})"),
                  XDataAnswer(2, 3, 1, ""), XDataAnswer(6, 2, 1, "Internal Server Error"),
                  XDataAnswer(0, 0, 2, std::string(32, '\x7F')),
                  // Content type 0 and the fifth quote: the string the target makes long, with what the parser
                  // refuses in it where it stops reading, and what it takes.
                  XDataAnswer(0, 16, 1, "{\"value\":true,\"x\":\"abcdefgh\\q\\ud83d\\u0041\x01\"}"),
                  XDataAnswer(0, 16, 1, "{\"value\":true,\"x\":\"abcdefgh\xC3\xED\xA0\x80\xF4\x90\x80\x80\xFF\"}"),
                  XDataAnswer(0, 16, 1, "{\"value\":true,\"AError\":\"\\ud83d\\ude00\\n\xE2\x82\xAC\"}")});
  // The window's help text, and what a rich edit writes besides (the reader's own test cases).
  fs::create_directories(ARoot / "RtfReader");
  fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "app" / "help.rtf", ARoot / "RtfReader" / "help.rtf",
                fs::copy_options::overwrite_existing);
  WriteTextSeeds(
      ARoot / "RtfReader",
      {"{\\rtf1 a\\u8364?b\\uc2\\u8364xyb\\uc0\\u252 c\\'dc\\'80}",
       "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}\\cf1\\f0\\fs20\\b a\\par}",
       "{\\rtf1\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li720 item\\par}",
       "{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"https://appserver1.tarvo.example/\"}}{\\fldrslt{\\ul link}}}}",
       "{\\rtf1 a\\bin4 }{\\}b\\line c\\tab d}", "Hallo\nW\xc3\xb6rld"});
}

// The peer's part (0 server, 1 proxy answering CONNECT, 2 proxy answering a forwarded request), then
// its answer, as the socket client's tests script them; the first carries a real message.
void WriteHttpSeeds(const fs::path& AFolder)
{
  const TBytes lAnswer = Call(AnswerUpdate(true, ""), false, UpdateCheck).Answer;
  const std::string lMessage(lAnswer.begin(), lAnswer.end());
  WriteTextSeeds(
      AFolder,
      {std::string("\0") + HttpAnswer("200 OK", lMessage, "Content-Type: application/octet-stream\r\n"),
       std::string("\0") + "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
       std::string("\0") + HttpAnswer("200 OK", Gzipped("hello, hello, hello"), "Content-Encoding: gzip\r\n"),
       std::string("\0") + "HTTP/1.1 100 Continue\r\n\r\n" + HttpAnswer("200 OK", "ok"),
       std::string("\0") + "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nuntil the end",
       std::string("\0") + HttpAnswer("400 Bad Request", "Could not decrypt the request"),
       std::string("\1") + "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"p\"\r\n"
                           "Content-Length: 0\r\n\r\n",
       std::string("\1") + "HTTP/1.1 200 Connection established\r\n\r\n",
       std::string("\2") + HttpAnswer("407 Proxy Authentication Required", ""),
       std::string("\2") + HttpAnswer("200 OK", "ok")});
}

} // namespace

int main(int AArgc, char** AArgv)
{
  if (AArgc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
    return 2;
  }
  ORM_Intf_AppServer_RO_Initialization();
  WriteMessageSeeds(AArgv[1]);
  WriteTextCorpora(AArgv[1]);
  WriteHttpSeeds(fs::path(AArgv[1]) / "HttpResponse");
  return 0;
}
