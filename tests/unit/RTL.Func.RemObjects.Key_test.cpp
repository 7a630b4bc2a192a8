#include "ORM/RTL.Func.RemObjects.Key.h"

#include "platform/rtl/DateUtils.h"
#include "tests/support/TimeZone.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace std::chrono;

namespace {

const std::string cPassPhrase = "Ein Fuchs tanzt bei Nacht heiter ";

TEST(GetDatedKeyText, InsertsAtIndicesOfTheChangedText)
{
  const struct {
    TDateTime Date;
    const char* Text;
  } lCases[] = {
      // March and the 5th: single digits, no zero in front; the day after 22 template characters.
      {EncodeDate(2026, 3, 5), "Ein2026 Fuc3hs tanzt bei Na5cht heiter "},
      {EncodeDate(2026, 3, 24), "Ein2026 Fuc3hs tanzt bei Na24cht heiter "},
      // A two-digit month moves the day one template character to the left: after 21.
      {EncodeDate(2026, 12, 5), "Ein2026 Fuc12hs tanzt bei N5acht heiter "},
      {EncodeDate(2026, 12, 24) + 0.99, "Ein2026 Fuc12hs tanzt bei N24acht heiter "},
  };
  for (const auto& lCase : lCases)
    EXPECT_EQ(GetDatedKeyText(cPassPhrase, lCase.Date), lCase.Text);
}

TEST(GetDatedKeyText, CountsCharactersNotBytes)
{
  EXPECT_EQ(GetDatedKeyText("\xC3\x84\xC3\x96\xC3\x9C"
                            "abcdefghijklmnopqrstuvwxyz0123",
                            EncodeDate(2026, 3, 5)),
            "\xC3\x84\xC3\x96\xC3\x9C"
            "2026abcd3efghijklmnopqrs5tuvwxyz0123");
}

// Expected keys: sha1sum of the dated texts above, upper-cased.
TEST(GetRemObjectsKeyOf, IsSha1OfDatedPassPhrase)
{
  EXPECT_EQ(GetRemObjectsKeyOf(EncodeDate(2026, 3, 5)), "F9C5F7FA77078A23C0DFD508CEBC0F976E05F1FD");
  EXPECT_EQ(GetRemObjectsKeyOf(EncodeDate(2026, 12, 24) + 0.5), "E984B5ECDDD462EF7B5F9B3C41C0BE1FA2C1FB80");
  // The worked example of docs/envelope.md.
  EXPECT_EQ(GetRemObjectsKeyOf(EncodeDate(2025, 6, 30)), "92ED5B47D9FDFE35CB602CE8D3C747DDFB73B1D4");
}

TEST(GetRemObjectsKeyAt, FollowsUtcDateEastOfUtc)
{
  TScopedTimeZone lZone("Asia/Tokyo");
  ASSERT_EQ(TScopedTimeZone::OffsetAt(0), 9 * 3600) << "zone data for Asia/Tokyo missing";
  const std::string lTenth = "AF08B08E2E1C00E401D8A0E4F658510EC95BFA49";    // 10 March 2026
  const std::string lEleventh = "5F983D06741F1F596655AE88E5DF0261D1AA3678"; // 11 March 2026
  // 00:30 on 11 March in Tokyo is still 10 March in UTC.
  EXPECT_EQ(GetRemObjectsKeyAt(sys_days{2026y / 3 / 10} + 15h + 30min, 0), lTenth);
  EXPECT_EQ(GetRemObjectsKeyAt(sys_days{2026y / 3 / 10} + 23h + 59min, 0), lTenth);
  EXPECT_EQ(GetRemObjectsKeyAt(sys_days{2026y / 3 / 11}, 0), lEleventh);
  EXPECT_EQ(GetRemObjectsKeyAt(sys_days{2026y / 3 / 11}, 1), lTenth);
  EXPECT_EQ(GetRemObjectsKeyAt(sys_days{2026y / 3 / 10}, -1), lEleventh);
}

struct TCurrentKeys {
  system_clock::time_point At;
  std::string Send;
  std::string Recv;
  std::string RecvYesterday;
};

// The keys of the running clock, all read within one UTC day: a reading that midnight interrupted is
// taken again (the next one cannot straddle midnight too).
std::optional<TCurrentKeys> ReadCurrentKeys()
{
  for (int lAttempt = 0; lAttempt < 3; ++lAttempt) {
    TCurrentKeys lKeys{system_clock::now(), GetRemObjectsSendKey(0), GetRemObjectsRecvKey(0), GetRemObjectsRecvKey(1)};
    if (floor<days>(system_clock::now()) == floor<days>(lKeys.At))
      return lKeys;
  }
  return std::nullopt;
}

TEST(GetRemObjectsSendKey, IsTodaysKeyAndEqualsRecvKey)
{
  const std::optional<TCurrentKeys> lKeys = ReadCurrentKeys();
  ASSERT_TRUE(lKeys.has_value()) << "the clock kept crossing midnight";
  EXPECT_EQ(lKeys->Send.size(), 40u);
  EXPECT_EQ(lKeys->Send.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(lKeys->Send, GetRemObjectsKeyAt(lKeys->At, 0));
  EXPECT_EQ(lKeys->Recv, GetRemObjectsKeyAt(lKeys->At, 0));
  EXPECT_EQ(lKeys->RecvYesterday, GetRemObjectsKeyAt(lKeys->At, 1));
  EXPECT_NE(lKeys->RecvYesterday, lKeys->Recv);
}

} // namespace
