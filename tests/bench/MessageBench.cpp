// The binary message with a large Binary: written by the server side and read by the client side, as
// an answer travels, against the copies and the zlib calls that the same bytes need at the least.

#include "tests/bench/BenchData.h"
#include "tests/bench/Figures.h"

#include "platform/remobjects/TROBinMessage.h"

#include <zlib.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

constexpr std::size_t cBinarySize = 16u * 1024 * 1024;

// One answer carrying APayload as its result, written and read back.
void WriteAndRead(benchmark::State& AState, const TBytes& APayload, bool ACompressed)
{
  const TROBinaryMemoryStream lPayload(APayload);
  for (auto _ : AState) {
    TROBinMessage lWriter;
    lWriter.SetUseCompression(ACompressed);
    lWriter.InitializeResponse();
    lWriter.Write("Result", &lPayload);
    lWriter.Finalize();
    TROBinMessage lReader;
    lReader.ReadFromBytes(lWriter.WriteToBytes());
    std::unique_ptr<TROBinaryMemoryStream> lResult;
    lReader.Read("Result", lResult);
    benchmark::DoNotOptimize(lResult->Memory());
  }
}

// The least that writing and reading the bytes takes: a copy into the message and a copy out of it.
void CopyInAndOut(benchmark::State& AState, const TBytes& APayload)
{
  for (auto _ : AState) {
    TBytes lWire(APayload.size());
    std::memcpy(lWire.data(), APayload.data(), APayload.size());
    benchmark::DoNotOptimize(lWire.data());
    TBytes lRead(lWire.size());
    std::memcpy(lRead.data(), lWire.data(), lWire.size());
    benchmark::DoNotOptimize(lRead.data());
  }
}

// The message body of that answer: presence byte, length, bytes.
TBytes BodyOf(const TBytes& APayload)
{
  const auto lSize = static_cast<std::uint32_t>(APayload.size());
  TBytes lBody = {1, static_cast<std::uint8_t>(lSize), static_cast<std::uint8_t>(lSize >> 8),
                  static_cast<std::uint8_t>(lSize >> 16), static_cast<std::uint8_t>(lSize >> 24)};
  lBody.insert(lBody.end(), APayload.begin(), APayload.end());
  return lBody;
}

// zlib's own deflate and inflate of the body at the message's level.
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

void Register()
{
  RegisterFigure(
      "message Binary 16 MiB write+read vs memcpy", 3.0,
      [](benchmark::State& AState) { WriteAndRead(AState, BankCodeFile(cBinarySize), false); },
      [](benchmark::State& AState) { CopyInAndOut(AState, BankCodeFile(cBinarySize)); });
  RegisterFigure(
      "message Binary 16 MiB compressed vs zlib", 1.15,
      [](benchmark::State& AState) { WriteAndRead(AState, BankCodeFile(cBinarySize), true); },
      [](benchmark::State& AState) { DeflateAndInflate(AState, BodyOf(BankCodeFile(cBinarySize))); });
}

const TFigureRegistration cRegistration(Register);

} // namespace
