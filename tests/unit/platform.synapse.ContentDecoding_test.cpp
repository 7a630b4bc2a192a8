/*
 * Checks DecodeContent, which undoes the codings named in a Content-Encoding value on a response
 * body, within a size limit. Decode wraps it for string input and output. One suite holds cases
 * that must give back cText exactly; the other holds cases that must fail with an ESynapseError of
 * failure kind Content and a given message. Bodies are built with Compressed, so each encoding is
 * checked against bytes made with the matching zlib windowBits.
 */
#include "platform/synapse/ContentDecoding.h"
#include "platform/synapse/ESynapseError.h"

#include "platform/rtl/PeerText.h"
#include "tests/support/Compressed.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TBytes Bytes(const std::string& AText)
{
  return TBytes(AText.begin(), AText.end());
}

// The default limit, 1 << 20, is 1048576 bytes, far above cText; the failure suite passes 10000
// instead. Each text handed to the callback goes through a fresh TPeerTextGate.
std::string Decode(const std::string& AEncoding, const std::string& ABody, std::size_t ALimit = 1 << 20)
{
  const TBytes lResult = DecodeContent(AEncoding, Bytes(ABody), ALimit,
                                       [](const std::string& AText) { return TPeerTextGate().Line(AText); });
  return std::string(lResult.begin(), lResult.end());
}

// The body is 3000 + 14 + 3000 = 6014 bytes, below the 10000-byte limit of the failure cases. It
// must stay above both instantiations, which read it during static initialization.
const std::string cText = std::string(3000, 'a') + "{\"value\":true}" + std::string(3000, 'b');

struct TDecodeCase {
  const char* Name;
  const char* Encoding;
  std::string Body;
};

void PrintTo(const TDecodeCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class DecodeContentOk : public testing::TestWithParam<TDecodeCase> {};

TEST_P(DecodeContentOk, GivesTheOriginalBody)
{
  EXPECT_EQ(Decode(GetParam().Encoding, GetParam().Body), cText);
}

// Coding names are matched without regard to case, and x-gzip counts as gzip. deflate accepts both
// the zlib-wrapped and the raw form. Two gzip members in a row decode as one body, and a layered
// value is undone from its last coding to its first.
INSTANTIATE_TEST_SUITE_P(
    Codings, DecodeContentOk,
    testing::Values(TDecodeCase{"Gzip", "gzip", Compressed(cText, 16 + 15)},
                    TDecodeCase{"GzipInCapitals", "GZIP", Compressed(cText, 16 + 15)},
                    TDecodeCase{"XGzip", "x-gzip", Compressed(cText, 16 + 15)},
                    TDecodeCase{"DeflateZlibWrapped", "deflate", Compressed(cText, 15)},
                    TDecodeCase{"DeflateRawAsSomeServersSendIt", "deflate", Compressed(cText, -15)},
                    TDecodeCase{"GzipOfTwoMembers", "gzip",
                                Compressed(cText.substr(0, 1000), 16 + 15) + Compressed(cText.substr(1000), 16 + 15)},
                    TDecodeCase{"LayeredLastAppliedFirst", "deflate, gzip", Compressed(Compressed(cText, 15), 16 + 15)},
                    TDecodeCase{"Identity", "identity", cText}, //
                    TDecodeCase{"NoEncoding", "", cText}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

struct TFailCase {
  const char* Name;
  std::string Encoding;
  std::string Body;
  const char* Message;
};

void PrintTo(const TFailCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class DecodeContentFails : public testing::TestWithParam<TFailCase> {};

TEST_P(DecodeContentFails, WithAContentError)
{
  try {
    Decode(GetParam().Encoding, GetParam().Body, 10000);
    FAIL() << "decoded";
  } catch (const ESynapseError& E) {
    EXPECT_EQ(E.Failure(), TSynaFailure::Content);
    EXPECT_NE(std::string(E.what()).find(GetParam().Message), std::string::npos) << E.what();
  }
}

// Defined after cText because it needs cText's value during static initialization.
const std::string cGzip = Compressed(cText, 16 + 15);

// An unknown coding is reported with the whole header value. Unlike DataAfterTheGzipStream,
// DamagedSecondMember follows the stream with bytes taken as the start of another member, so its
// error is damage, not trailing data. 20000 decoded bytes pass the 10000 limit, and six codings
// pass the limit of five.
INSTANTIATE_TEST_SUITE_P(
    Codings, DecodeContentFails,
    testing::Values(
        TFailCase{"Unknown", "br", "x", "the content encoding 'br' is not supported"},
        TFailCase{"UnknownAmongKnown", "gzip, BR", cGzip, "the content encoding 'gzip, BR' is not supported"},
        TFailCase{"Truncated", "gzip", cGzip.substr(0, cGzip.size() / 2),
                  "the gzip body ends before its compressed stream does"},
        // Not a second member: junk after the first one must not read as damage.
        TFailCase{"DataAfterTheGzipStream", "gzip", cGzip + "junk",
                  "the gzip body holds data after the end of its compressed stream"},
        TFailCase{"DataAfterTheDeflateStream", "deflate", Compressed(cText, 15) + "junk",
                  "the deflate body holds data after the end of its compressed stream"},
        TFailCase{"DamagedSecondMember", "gzip", cGzip + std::string("\x1F\x8B\x09", 3) + std::string(20, 'x'),
                  "the gzip body is damaged"},
        TFailCase{"NotCompressed", "gzip", cText, "the gzip body is damaged"},
        TFailCase{"BiggerThanTheLimitOnceDecoded", "deflate", Compressed(std::string(20000, 'z'), 15),
                  "the decoded body exceeds the limit of 10000 bytes"},
        TFailCase{"MoreCodingsThanTheLimit", "gzip, gzip, gzip, gzip, gzip, gzip", cGzip,
                  "the body is encoded 6 times, more than the limit of 5 codings"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(DecodeContent, EmptyBodyStaysEmptyWhateverTheHeaderSays)
{
  // An empty body is returned as it is whatever the header says, so even the unsupported br gives
  // no error.
  EXPECT_EQ(Decode("gzip", ""), "");
  EXPECT_EQ(Decode("br", ""), "");
}

} // namespace
