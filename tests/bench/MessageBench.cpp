// The binary message with a large value, written by the server side and read by the client side as an
// answer travels, against what the same bytes need at the least: a copy into the message and a copy
// out of it (memcpy), and, compressed, zlib's own deflate and inflate of the body at the same level.

#include "tests/bench/BenchData.h"
#include "tests/bench/Figures.h"

#include "ORM/ORM.Intf.AppServer.RO.h"
#include "platform/remobjects/TROBinMessage.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

constexpr std::size_t cBinarySize = 16u * 1024 * 1024;
constexpr std::int32_t cStatementCount = 100000;
constexpr std::size_t cHeaderSize = 6;

// Writes or reads the answer's one value.
using TValueStep = std::function<void(TROBinMessage& AMessage)>;

void WriteAndRead(benchmark::State& AState, const TValueStep& AWrite, const TValueStep& ARead, bool ACompressed)
{
  for (auto _ : AState) {
    TROBinMessage lWriter;
    lWriter.SetUseCompression(ACompressed);
    lWriter.InitializeResponse();
    AWrite(lWriter);
    lWriter.Finalize();
    TROBinMessage lReader;
    lReader.ReadFromBytes(lWriter.WriteToBytes());
    ARead(lReader);
  }
}

// The body of that answer, uncompressed: the bytes both baselines work on.
TBytes BodyOf(const TValueStep& AWrite)
{
  TROBinMessage lWriter;
  lWriter.InitializeResponse();
  AWrite(lWriter);
  lWriter.Finalize();
  const TBytes lMessage = lWriter.WriteToBytes();
  return TBytes(lMessage.begin() + cHeaderSize, lMessage.end());
}

void CopyInAndOut(benchmark::State& AState, const TBytes& ABody)
{
  for (auto _ : AState) {
    TBytes lWire(ABody.size());
    std::memcpy(lWire.data(), ABody.data(), ABody.size());
    benchmark::DoNotOptimize(lWire.data());
    TBytes lRead(lWire.size());
    std::memcpy(lRead.data(), lWire.data(), lWire.size());
    benchmark::DoNotOptimize(lRead.data());
  }
}

void DeflateAndInflate(benchmark::State& AState, const TBytes& ABody)
{
  for (auto _ : AState) {
    uLongf lPacked = compressBound(static_cast<uLong>(ABody.size()));
    TBytes lWire(lPacked);
    if (compress2(lWire.data(), &lPacked, ABody.data(), static_cast<uLong>(ABody.size()), Z_DEFAULT_COMPRESSION) !=
        Z_OK)
      throw std::runtime_error("compress2 failed");
    uLongf lUnpacked = static_cast<uLongf>(ABody.size());
    TBytes lRead(lUnpacked);
    if (uncompress(lRead.data(), &lUnpacked, lWire.data(), lPacked) != Z_OK)
      throw std::runtime_error("uncompress failed");
    benchmark::DoNotOptimize(lRead.data());
  }
}

// Both figures of one value: plain against memcpy, compressed against zlib.
void RegisterMessageFigures(const std::string& AValue, std::optional<double> AMaxCopyRatio, TValueStep AWrite,
                            TValueStep ARead)
{
  RegisterFigure(
      "message " + AValue + " write+read vs memcpy", AMaxCopyRatio,
      [=](benchmark::State& AState) { WriteAndRead(AState, AWrite, ARead, false); },
      [=](benchmark::State& AState) { CopyInAndOut(AState, BodyOf(AWrite)); });
  RegisterFigure(
      "message " + AValue + " compressed vs zlib", 1.15,
      [=](benchmark::State& AState) { WriteAndRead(AState, AWrite, ARead, true); },
      [=](benchmark::State& AState) { DeflateAndInflate(AState, BodyOf(AWrite)); });
}

// SQL statements of a bulk update, each different.
const TSQLStringList& Statements()
{
  static const std::unique_ptr<TSQLStringList> lStatements = [] {
    auto lList = std::make_unique<TSQLStringList>();
    char lStatement[160];
    for (std::int32_t i = 0; i < cStatementCount; ++i) {
      std::snprintf(lStatement, sizeof lStatement,
                    "UPDATE BLZ SET BEZEICHNUNG = 'Sparkasse %d', ORT = 'Musterstadt' WHERE BLZ = '%08d'", i % 977,
                    10000000 + i * 37);
      lList->Add(lStatement);
    }
    return lList;
  }();
  return *lStatements;
}

void Register()
{
  RegisterMessageFigures(
      "Binary 16 MiB", 3.0,
      [](TROBinMessage& AMessage) {
        static const TROBinaryMemoryStream lPayload(BankCodeFile(cBinarySize));
        AMessage.Write("Result", &lPayload);
      },
      [](TROBinMessage& AMessage) {
        std::unique_ptr<TROBinaryMemoryStream> lResult;
        AMessage.Read("Result", lResult);
        benchmark::DoNotOptimize(lResult->Memory());
      });
  RegisterMessageFigures(
      "TSQLStringList 100,000", std::nullopt, [](TROBinMessage& AMessage) { AMessage.Write("Result", &Statements()); },
      [](TROBinMessage& AMessage) {
        std::unique_ptr<TSQLStringList> lResult;
        AMessage.Read("Result", lResult);
        if (lResult->Count() != cStatementCount)
          throw std::runtime_error("the list came back with another count");
      });
}

const TFigureRegistration cRegistration(Register);

} // namespace
