/*
 * Tests for reading and writing whole binary messages. Each message is a six-byte header of the
 * magic, a kind byte and a flags byte, followed by a body. The body is either plain or, with flag
 * 1, a four-byte stated length and a zlib stream. Byte sequences are either built by hand with the
 * helpers at the top, or produced by one TROBinMessage and parsed by a second, so a round trip
 * checks both directions. Each malformed input must raise EROInvalidMessage whose text contains
 * the expected fragment, while an exception message raises EROServerException instead.
 */
#include "platform/remobjects/TROBinMessage.h"

#include "platform/remobjects/EROException.h"

#include "tests/support/HexBytes.h"
#include "tests/support/ROFixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Appends ASecond to a copy of AFirst; taking AFirst by value lets nested calls build a message
// piece by piece.
TBytes Concat(TBytes AFirst, const TBytes& ASecond)
{
  AFirst.insert(AFirst.end(), ASecond.begin(), ASecond.end());
  return AFirst;
}

// A string value written out by hand: count of UTF-16 units, then the units (ASCII only).
TBytes Utf16Field(const std::string& AText)
{
  // The count is held in the lowest of its four bytes only, so this helper serves texts shorter
  // than 256 characters; each char becomes one unit with a zero high byte.
  TBytes lResult = {static_cast<std::uint8_t>(AText.size()), 0, 0, 0};
  for (const char lChar : AText) {
    lResult.push_back(static_cast<std::uint8_t>(lChar));
    lResult.push_back(0);
  }
  return lResult;
}

TBytes ZlibOf(const TBytes& ABody)
{
  // compressBound gives the largest size the stream can reach; compress2 lowers lSize to the size
  // it wrote, and the resize drops the unused tail.
  uLongf lSize = compressBound(static_cast<uLong>(ABody.size()));
  TBytes lResult(lSize);
  compress2(lResult.data(), &lSize, ABody.data(), static_cast<uLong>(ABody.size()), Z_DEFAULT_COMPRESSION);
  lResult.resize(lSize);
  return lResult;
}

TBytes Prefix(const TBytes& ABytes, std::size_t ACount)
{
  // ACount must not exceed ABytes.size(); used to cut a zlib stream short.
  return TBytes(ABytes.begin(), ABytes.begin() + static_cast<std::ptrdiff_t>(ACount));
}

// A compressed response: header with flag 1, the stated length, the zlib stream.
TBytes CompressedResponse(std::uint32_t AStated, const TBytes& AZlib)
{
  TBytes lResult = HexBytes("54 52 42 31 02 01");
  // The stated length goes out little-endian, lowest byte first: 64 MiB + 1 = 0x04000001 gives 01
  // 00 00 04.
  for (int i = 0; i < 4; ++i)
    lResult.push_back(static_cast<std::uint8_t>(AStated >> (8 * i)));
  return Concat(lResult, AZlib);
}

// A finalised response whose body is ABodySize bytes: one Binary value of ABodySize - 5 bytes.
TBytes ResponseWithBody(std::size_t ABodySize, bool AUseCompression)
{
  TROBinMessage lMessage;
  lMessage.SetUseCompression(AUseCompression);
  lMessage.InitializeResponse();
  // A Binary value takes a presence byte and a four-byte length before its content, so 1 + 4 +
  // (ABodySize - 5) = ABodySize; for 4096 the content is 4091 bytes.
  TBytes lContent(ABodySize - 5);
  for (std::size_t i = 0; i < lContent.size(); ++i)
    lContent[i] = static_cast<std::uint8_t>(i * 7);
  const TROBinaryMemoryStream lStream(lContent);
  lMessage.Write("Result", &lStream);
  lMessage.Finalize();
  return lMessage.WriteToBytes();
}

TEST(TROBinMessage, ServerReadsTheDocumentedRequest)
{
  TROBinMessage lMessage;
  // ReadFromBytes alone already yields the kind and both names; only the parameter is read
  // afterwards.
  lMessage.ReadFromBytes(HexBytes(cBLZUpdateVerfuegbarRequestHex));
  EXPECT_EQ(lMessage.MessageKind(), TROMessageKind::mkRequest);
  EXPECT_EQ(lMessage.InterfaceName(), "TarvoBLZService");
  EXPECT_EQ(lMessage.MessageName(), "BLZUpdateVerfuegbar");
  TDateTime lDatum = 0;
  lMessage.Read("Datum", lDatum, paIsDateTime);
  EXPECT_EQ(lDatum, 45838.5);
}

TEST(TROBinMessage, ResponseIsReadInOrderAndTrailingBytesAreIgnored)
{
  TROBinMessage lMessage;
  // Body: a Boolean byte 01, then a string of 3 UTF-16 units; the two trailing FF bytes are left
  // unread and must not cause an error.
  lMessage.ReadFromBytes(HexBytes("54 52 42 31 02 00 01 03 00 00 00 4F 00 4B 00 21 00 FF FF"));
  bool lResult = false;
  std::string lError;
  // The body carries no names, so values come out in the order they are read.
  lMessage.Read("Result", lResult);
  lMessage.Read("AError", lError);
  EXPECT_TRUE(lResult);
  EXPECT_EQ(lError, "OK!");
}

TEST(TROBinMessage, ExceptionMessageRaisesTheServersClassAndMessage)
{
  // Kind 3 marks an exception: its body is the server's class name and then its message, each as a
  // string.
  const TBytes lBytes =
      Concat(Concat(HexBytes("54 52 42 31 03 00"), Utf16Field("EDatabaseError")), Utf16Field("Keine Verbindung"));
  TROBinMessage lMessage;
  try {
    lMessage.ReadFromBytes(lBytes);
    FAIL() << "no error raised";
  } catch (const EROServerException& E) {
    EXPECT_EQ(E.ServerClassName(), "EDatabaseError");
    EXPECT_EQ(E.ServerMessage(), "Keine Verbindung");
    // what() joins class name and message with ": ".
    EXPECT_STREQ(E.what(), "EDatabaseError: Keine Verbindung");
  }
}

// One threshold case: BodySize is the body length before compression, UseCompression the writer
// setting, Compressed the expected value of the flags byte.
struct TCompressionCase {
  const char* Name;
  std::size_t BodySize;
  bool UseCompression;
  bool Compressed;
};

// Test names and failure output show the case by its name.
void PrintTo(const TCompressionCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class Compression : public testing::TestWithParam<TCompressionCase> {};

TEST_P(Compression, SwitchesAtExactly4096BytesOfBodyAndRoundTrips)
{
  const TCompressionCase& lCase = GetParam();
  const TBytes lBytes = ResponseWithBody(lCase.BodySize, lCase.UseCompression);
  ASSERT_GE(lBytes.size(), 6u);
  // Byte 5 is the flags byte of the header; 1 means the body that follows is compressed.
  EXPECT_EQ(lBytes[5], lCase.Compressed ? 1 : 0);
  if (!lCase.Compressed) {
    // A plain body follows the six header bytes directly, with no length field.
    EXPECT_EQ(lBytes.size(), 6 + lCase.BodySize);
  }

  TROBinMessage lReader;
  // The reader inflates compressed bodies itself, so the same checks hold for every case.
  lReader.ReadFromBytes(lBytes);
  std::unique_ptr<TROBinaryMemoryStream> lStream;
  lReader.Read("Result", lStream);
  ASSERT_NE(lStream, nullptr);
  ASSERT_EQ(lStream->Size(), static_cast<std::int64_t>(lCase.BodySize - 5));
  for (std::int64_t i = 0; i < lStream->Size(); ++i)
    ASSERT_EQ(lStream->Memory()[i], static_cast<std::uint8_t>(i * 7)) << "at " << i;
}

// A body of 4095 bytes stays plain and one of 4096 is compressed; with compression switched off
// even 300000 bytes stay plain. The lambda makes each Name the test name, which gtest accepts only
// if unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Threshold, Compression,
                         testing::Values(TCompressionCase{"Below", 4095, true, false},
                                         TCompressionCase{"AtThreshold", 4096, true, true},
                                         TCompressionCase{"Large", 300000, true, true},
                                         TCompressionCase{"SwitchedOff", 300000, false, false}),
                         [](const testing::TestParamInfo<TCompressionCase>& AInfo) { return AInfo.param.Name; });

// One malformed input: Bytes are fed to ReadFromBytes and Expected must appear somewhere in the
// error text.
struct TFaultCase {
  const char* Name;
  TBytes Bytes;
  const char* Expected;
};

// Test names and failure output show the case by its name.
void PrintTo(const TFaultCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class MalformedMessage : public testing::TestWithParam<TFaultCase> {};

TEST_P(MalformedMessage, IsRefusedWithWhatWasWrong)
{
  TROBinMessage lMessage;
  try {
    lMessage.ReadFromBytes(GetParam().Bytes);
    FAIL() << "no error raised";
  } catch (const EROInvalidMessage& E) {
    EXPECT_NE(std::string(E.what()).find(GetParam().Expected), std::string::npos) << E.what();
  }
}

// Ten distinct bytes whose zlib stream the compressed cases reuse; their inflated size of 10 is
// what the stated lengths are compared against.
const TBytes cTenBytes = HexBytes("01 02 03 04 05 06 07 08 09 0A");

// The limit is 64 MiB, 67108864 bytes. Stated lengths of 11 and 9 against an actual 10 report the
// real size, while a stated 5 reports only "more than". StatedSizeCutOff sets flag 1 but gives two
// of the four length bytes; ExceptionCutOff states 5 units and holds one; RequestWithoutNames is a
// request header with an empty body.
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedMessage,
    testing::Values(
        TFaultCase{"Empty", {}, "its 0 bytes are too short for the 6-byte header"},
        TFaultCase{"ShortHeader", HexBytes("54 52 42 31 02"), "its 5 bytes are too short"},
        TFaultCase{"WrongMagic", HexBytes("54 52 42 32 02 00"), "does not begin with the magic \"TRB1\""},
        TFaultCase{"KindZero", HexBytes("54 52 42 31 00 00"), "unknown message kind 0"},
        TFaultCase{"KindFour", HexBytes("54 52 42 31 04 00"), "unknown message kind 4"},
        TFaultCase{"UnknownFlag", HexBytes("54 52 42 31 02 02"), "unknown flags 0x02"},
        TFaultCase{"StatedSizeCutOff", HexBytes("54 52 42 31 02 01 0A 00"), "ends inside the stated size"},
        TFaultCase{"StatedOverLimit", CompressedResponse(64u * 1024 * 1024 + 1, ZlibOf(cTenBytes)),
                   "states a body of 67108865 bytes, more than the limit of 67108864 bytes"},
        TFaultCase{"InflatesShort", CompressedResponse(11, ZlibOf(cTenBytes)),
                   "inflates to 10 bytes, not the stated 11"},
        TFaultCase{"InflatesOneLong", CompressedResponse(9, ZlibOf(cTenBytes)),
                   "inflates to 10 bytes, not the stated 9"},
        TFaultCase{"InflatesLong", CompressedResponse(5, ZlibOf(cTenBytes)),
                   "inflates to more than the stated 5 bytes"},
        TFaultCase{"ZlibCutOff", CompressedResponse(10, Prefix(ZlibOf(cTenBytes), 5)), "is cut off after"},
        TFaultCase{"ZlibGarbage", CompressedResponse(10, HexBytes("78 9C FF FF FF FF FF FF")), "is damaged"},
        TFaultCase{"ZlibFollowedByMore", CompressedResponse(10, Concat(ZlibOf(cTenBytes), {0x00})),
                   "is followed by 1 further bytes"},
        TFaultCase{"ExceptionCutOff", HexBytes("54 52 42 31 03 00 05 00 00 00 41 00"), "\"ClassName\" (string)"},
        TFaultCase{"RequestWithoutNames", HexBytes("54 52 42 31 01 00"), "\"InterfaceName\" (string) is cut off"}),
    [](const testing::TestParamInfo<TFaultCase>& AInfo) { return AInfo.param.Name; });

TEST(TROBinMessage, BodyOver64MiBIsRefusedByReaderAndWriter)
{
  // A plain response one byte over cMaxBodySize: the header, then zeros.
  TBytes lBytes(6 + TROBinMessage::cMaxBodySize + 1);
  const TBytes lHeader = HexBytes("54 52 42 31 02 00");
  std::copy(lHeader.begin(), lHeader.end(), lBytes.begin());
  TROBinMessage lReader;
  EXPECT_THROW(lReader.ReadFromBytes(std::move(lBytes)), EROInvalidMessage);

  TROBinMessage lWriter;
  lWriter.InitializeResponse();
  // Content of cMaxBodySize - 4 bytes plus the presence byte and the four-byte length gives a body
  // of cMaxBodySize + 1 bytes, so Finalize must refuse it.
  const TROBinaryMemoryStream lStream(TBytes(TROBinMessage::cMaxBodySize - 4));
  lWriter.Write("Result", &lStream);
  EXPECT_THROW(lWriter.Finalize(), EROException) << "a body of 64 MiB + 1 byte must not be sent";
}

} // namespace
