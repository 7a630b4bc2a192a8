// The unit's registration and removal: the three lists of the contract, transcribed by hand.

#include "ORM/ORM.Intf.AppServer.RO.h"

#include "platform/remobjects/ROClassRegistry.h"
#include "platform/remobjects/ROEnumRegistry.h"
#include "platform/remobjects/ROProxyRegistry.h"

#include <gtest/gtest.h>

namespace {

// Checks that ORM_Intf_AppServer_RO_Initialization fills three global registries and that
// Finalization empties them. The registries are classes, proxy classes by GUID, and enumeration
// types with their value mappings. The lists below are written out by hand in registration order.
// ClassNames, Proxies and Mappings read each registry into plain lists comparable with them. Each
// test pairs every Initialization with a Finalization because the registries outlive a test.
const std::vector<std::string> cClasses = {
    "TParamDesc",         "TDBParamDesc",   "TROSVData",        "TROVersionInfo",  "TBinaryList",
    "TDBParamArray",      "TIntegerArray",  "TParamArray",      "TParamMetaArray", "TROSVDataList",
    "TROVersionInfoList", "TSQLStringList", "TWideStringArray",
};

// Each pair is a GUID text and the proxy class registered under it, in registration order.
const std::vector<std::pair<std::string, std::string>> cProxies = {
    {"{9298FCE1-B101-43DA-BB07-618211AE0C82}", "TTarvoFullServiceService_Proxy"},
    {"{B84B8FBB-3A55-4EC7-A825-55156F2DE7F8}", "TTarvoUebermittlungService_Proxy"},
    {"{95FE8F1E-A9E1-487C-B0D1-2ABB3843A927}", "TTarvoAbrufService_Proxy"},
    {"{2334B666-006E-4098-831D-828FF649F88A}", "TTarvoBackupService_Proxy"},
    {"{8CCC3EC9-9BBD-4DE6-B33C-CD3427026E53}", "TTarvoUpdateService_Proxy"},
    {"{060FD723-D8F6-4547-958F-E1692EC6428A}", "TTarvoAppServer2Service_Proxy"},
    {"{CC867FEA-8569-4725-B5CD-0C1730A62562}", "TTarvoBLZService_Proxy"},
    {"{21307EA9-55C4-4EF8-9077-B3E3432BE4FD}", "TTarvoElstamService_Proxy"},
    {"{662EF8F7-73EB-4284-A2E2-F36200F39833}", "TTarvoSendPersNrFileService_Proxy"},
};

// Each enumeration with its value names in ordinal order.
const std::vector<std::pair<std::string, std::vector<std::string>>> cEnums = {
    {"TROGeschlecht", {"gtNull", "gtMaennlich", "gtWeiblich"}},
    {"TROSteuerStatus", {"stNull", "stAGPartnerAbkoemmling", "stGesellschafter"}},
    {"TROSVStatus", {"svNull", "svStornieren", "svStorniert", "svAngemeldet", "svAnmelden"}},
    {"TROZinssatz", {"zzBis1Jahr", "zz1Bis5Jahre", "zzUeber5Jahre"}},
};

// Names in the order RegisteredROClasses yields them, which the comparison with cClasses checks.
std::vector<std::string> ClassNames()
{
  std::vector<std::string> lNames;
  for (const TROClass* lClass : RegisteredROClasses())
    lNames.push_back(lClass->ClassName());
  return lNames;
}

std::vector<std::pair<std::string, std::string>> Proxies()
{
  std::vector<std::pair<std::string, std::string>> lProxies;
  for (const auto& [lGUID, lClass] : RegisteredProxyClasses())
    lProxies.emplace_back(lGUID, lClass->ClassName);
  return lProxies;
}

std::vector<std::string> Mappings()
{
  std::vector<std::string> lMappings;
  for (const TROEnumMapping& lMapping : EnumMappings())
    lMappings.push_back(lMapping.EnumName + "." + lMapping.ValueName + "=" + lMapping.MappedName);
  return lMappings;
}

// Every value is mapped to itself: "Enum.value=value"; 3 + 3 + 5 + 3 = 14 entries.
std::vector<std::string> ExpectedMappings()
{
  std::vector<std::string> lMappings;
  for (const auto& [lEnum, lValues] : cEnums) {
    for (const std::string& lValue : lValues)
      lMappings.push_back(lEnum + "." + lValue + "=" + lValue);
  }
  return lMappings;
}

TEST(Registration, RegistersTheThreeListsInOrder)
{
  ORM_Intf_AppServer_RO_Initialization();
  EXPECT_EQ(ClassNames(), cClasses);
  EXPECT_EQ(Proxies(), cProxies);
  for (const auto& [lEnum, lValues] : cEnums) {
    const TTypeInfo* lInfo = FindROEnum(lEnum);
    ASSERT_NE(lInfo, nullptr) << lEnum;
    EXPECT_EQ(lInfo->EnumNames, lValues);
  }
  EXPECT_EQ(Mappings(), ExpectedMappings());
  // The count is checked separately, so a duplicate or missing entry in the expected list shows
  // plainly.
  EXPECT_EQ(Mappings().size(), 14u);
  ORM_Intf_AppServer_RO_Finalization();
}

TEST(Registration, ClassesAreFoundByNameWithoutRegardToCase)
{
  ORM_Intf_AppServer_RO_Initialization();
  // The lookup ignores case: "tparamdesc" finds TParamDesc.
  EXPECT_EQ(FindROClass("tparamdesc"), &TParamDesc::Class);
  EXPECT_EQ(FindROClass("TROSVDATA"), &TROSVData::Class);
  ORM_Intf_AppServer_RO_Finalization();
}

TEST(Registration, RemovalLeavesNothing)
{
  ORM_Intf_AppServer_RO_Initialization();
  ORM_Intf_AppServer_RO_Finalization();
  EXPECT_TRUE(ClassNames().empty());
  EXPECT_TRUE(Proxies().empty());
  EXPECT_TRUE(Mappings().empty());
  for (const auto& lEnum : cEnums)
    EXPECT_EQ(FindROEnum(lEnum.first), nullptr) << lEnum.first;
}

TEST(Registration, ASecondRegistrationAddsNoClassProxyOrMapping)
{
  ORM_Intf_AppServer_RO_Initialization();
  ORM_Intf_AppServer_RO_Initialization();
  // A second Initialization leaves every list as after the first.
  EXPECT_EQ(ClassNames(), cClasses);
  EXPECT_EQ(Proxies(), cProxies);
  EXPECT_EQ(Mappings(), ExpectedMappings());
  ORM_Intf_AppServer_RO_Finalization();
  // Each Initialization gets its own Finalization.
  ORM_Intf_AppServer_RO_Finalization();
}

TEST(Registration, MappingsDifferingOnlyInCaseAreNotAddedAndRemovalTakesTheExactKey)
{
  ORM_Intf_AppServer_RO_Initialization();
  RegisterEnumMapping("TROGESCHLECHT", "GTNULL", "gtnull");
  // The count stays 14: the mapping differing from an existing one only in case was not added.
  EXPECT_EQ(Mappings().size(), 14u);
  RegisterEnumMapping("TROGeschlecht", "gtDivers", "gtDivers"); // another unit's mapping under the same key
  RegisterEnumMapping("trogeschlecht", "gtDivers", "x");        // a key of another spelling
  ORM_Intf_AppServer_RO_Finalization();
  // Finalization removes by the exact enumeration name, so the mapping under "trogeschlecht"
  // remains.
  EXPECT_EQ(Mappings(), std::vector<std::string>{"trogeschlecht.gtDivers=x"});
  // Removing the leftover mapping leaves the registry empty for later tests.
  RemoveEnumMappings("trogeschlecht");
}

} // namespace
