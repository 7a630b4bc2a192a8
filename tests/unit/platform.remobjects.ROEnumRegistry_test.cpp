#include "platform/remobjects/ROEnumRegistry.h"

#include <gtest/gtest.h>

namespace {

const TTypeInfo cGeschlecht{TTypeKind::tkEnumeration, "TROGeschlecht", {"gtNull", "gtMaennlich", "gtWeiblich"}};
const TTypeInfo cOther{TTypeKind::tkEnumeration, "TROGeschlecht", {"x"}};

std::vector<std::string> MappingTexts()
{
  std::vector<std::string> lResult;
  for (const TROEnumMapping& lMapping : EnumMappings())
    lResult.push_back(lMapping.EnumName + "." + lMapping.ValueName + "=" + lMapping.MappedName);
  return lResult;
}

class EnumRegistry : public testing::Test {
protected:
  void TearDown() override
  {
    for (const char* lName : {"TROGeschlecht", "trogeschlecht", "TROZinssatz"}) {
      RemoveEnumMappings(lName);
      while (FindROEnum(lName) != nullptr)
        UnregisterROEnum(lName);
    }
  }
};

TEST_F(EnumRegistry, MappingsEqualWithoutRegardToCaseAreAddedOnce)
{
  RegisterEnumMapping("TROGeschlecht", "gtNull", "gtNull");
  RegisterEnumMapping("trogeschlecht", "GTNULL", "gtnull");
  RegisterEnumMapping("TROGeschlecht", "gtNull", "gtNone");
  EXPECT_EQ(MappingTexts(), (std::vector<std::string>{"TROGeschlecht.gtNull=gtNull", "TROGeschlecht.gtNull=gtNone"}));
}

TEST_F(EnumRegistry, RemovalTakesEveryMappingOfTheExactKeyOnly)
{
  RegisterEnumMapping("TROGeschlecht", "gtNull", "gtNull");
  RegisterEnumMapping("TROZinssatz", "zzBis1Jahr", "zzBis1Jahr");
  RegisterEnumMapping("trogeschlecht", "gtWeiblich", "gtWeiblich");
  RegisterEnumMapping("TROGeschlecht", "gtMaennlich", "gtMaennlich");
  RemoveEnumMappings("TROGeschlecht");
  EXPECT_EQ(MappingTexts(),
            (std::vector<std::string>{"TROZinssatz.zzBis1Jahr=zzBis1Jahr", "trogeschlecht.gtWeiblich=gtWeiblich"}));
}

TEST_F(EnumRegistry, UnregisterRemovesTheFirstEntryOfTheKey)
{
  RegisterROEnum("TROGeschlecht", cGeschlecht);
  RegisterROEnum("TROGeschlecht", cOther);
  EXPECT_EQ(FindROEnum("TROGeschlecht"), &cGeschlecht);
  UnregisterROEnum("TROGeschlecht");
  EXPECT_EQ(FindROEnum("TROGeschlecht"), &cOther);
  UnregisterROEnum("TROGeschlecht");
  UnregisterROEnum("TROGeschlecht");
  EXPECT_EQ(FindROEnum("TROGeschlecht"), nullptr);
}

} // namespace
