#include "platform/remobjects/ROProxyRegistry.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

constexpr TGUID cIID{0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
const TROProxyClass cFirst{"TFirst_Proxy", nullptr};
const TROProxyClass cSecond{"TSecond_Proxy", nullptr};

TEST(ProxyRegistry, FirstRegistrationForAGUIDWinsUntilRemoved)
{
  EXPECT_EQ(FindProxyClass(cIID), nullptr);
  RegisterProxyClass(cIID, cFirst);
  RegisterProxyClass(cIID, cSecond);
  EXPECT_EQ(FindProxyClass(cIID), &cFirst);
  UnregisterProxyClass(cIID);
  EXPECT_EQ(FindProxyClass(cIID), nullptr);
  UnregisterProxyClass(cIID);
  RegisterProxyClass(cIID, cSecond);
  EXPECT_EQ(FindProxyClass(cIID), &cSecond);
  UnregisterProxyClass(cIID);
}

TEST(ProxyRegistry, KeysByTheGUIDsTextForm)
{
  EXPECT_EQ(GUIDToString(cIID), "{12345678-9ABC-DEF0-0123-456789ABCDEF}");
}

} // namespace
