#include "platform/remobjects/ROClassRegistry.h"

#include "platform/remobjects/EROException.h"

#include <gtest/gtest.h>

namespace {

class TStub : public TROComplexType {
public:
  const TROClass& ClassType() const override { return TROComplexType::Class; }
  void ReadComplex(TROSerializer&) override {}
  void WriteComplex(TROSerializer&) const override {}
};

const TROClass cFirst{"TParamDesc", &TROComplexType::Class, &CreateROComplexType<TStub>};
const TROClass cSameNameOtherCase{"TPARAMDESC", &TROComplexType::Class, &CreateROComplexType<TStub>};
const TROClass cOther{"TDBParamDesc", &TROComplexType::Class, &CreateROComplexType<TStub>};

class ClassRegistry : public testing::Test {
protected:
  void TearDown() override
  {
    for (const TROClass* lClass : {&cFirst, &cSameNameOtherCase, &cOther})
      UnregisterROClass(*lClass);
  }
};

TEST_F(ClassRegistry, KeepsEachClassOnceInRegistrationOrder)
{
  RegisterROClass(cFirst);
  RegisterROClass(cOther);
  RegisterROClass(cFirst);
  EXPECT_EQ(RegisteredROClasses(), (std::vector<const TROClass*>{&cFirst, &cOther}));
}

TEST_F(ClassRegistry, LookupIgnoresCaseAndYieldsTheFirstOfThatName)
{
  RegisterROClass(cFirst);
  RegisterROClass(cSameNameOtherCase);
  EXPECT_EQ(FindROClass("tparamdesc"), &cFirst);
  EXPECT_EQ(FindROClass("TParamDes"), nullptr);
  UnregisterROClass(cFirst);
  EXPECT_EQ(FindROClass("TParamDesc"), &cSameNameOtherCase);
}

TEST_F(ClassRegistry, UnregisteringWhatIsNotThereDoesNothing)
{
  RegisterROClass(cOther);
  UnregisterROClass(cFirst);
  EXPECT_EQ(RegisteredROClasses(), (std::vector<const TROClass*>{&cOther}));
}

TEST(TROClass, CreatesInstancesAndKnowsItsAncestors)
{
  EXPECT_NE(cFirst.Create(), nullptr);
  EXPECT_TRUE(cFirst.InheritsFrom(TROComplexType::Class));
  EXPECT_TRUE(cFirst.InheritsFrom(cFirst));
  EXPECT_FALSE(cFirst.InheritsFrom(cOther));
  EXPECT_THROW(TROComplexType::Class.Create(), EROException);
}

} // namespace
