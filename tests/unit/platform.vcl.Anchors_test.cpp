#include "platform/vcl/Anchors.h"

#include "platform/rtl/SysUtils.h"
#include "tests/support/TestApplication.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(Anchors, ControlsFollowTheEdgesTheyAreAnchoredTo)
{
  TestApplication();
  // A 50 x 30 control at (10, 20) in a parent designed at 200 x 100.
  const struct {
    const char* Anchors;
    QSize Parent;
    QRect Expected;
  } lCases[] = {
      {"akLeft,akTop", {300, 160}, {10, 20, 50, 30}},
      {"akLeft,akTop,akRight", {300, 160}, {10, 20, 150, 30}},
      {"akTop,akRight", {300, 160}, {110, 20, 50, 30}},
      {"akLeft,akTop,akRight,akBottom", {300, 160}, {10, 20, 150, 90}},
      {"akLeft, akBottom", {300, 160}, {10, 80, 50, 30}},
      {"", {300, 160}, {27, 41, 50, 30}}, // the centre keeps its proportion
      {"akLeft,akTop,akRight", {100, 60}, {10, 20, 0, 30}},
  };
  for (const auto& lCase : lCases) {
    QWidget lParent;
    lParent.resize(200, 100);
    auto* lControl = new QWidget(&lParent);
    lControl->setGeometry(10, 20, 50, 30);
    lControl->setProperty("Anchors", QString::fromLatin1(lCase.Anchors));
    auto* lFree = new QWidget(&lParent);
    lFree->setGeometry(1, 2, 3, 4);
    InstallAnchors(&lParent, QSize(200, 100));
    lParent.show();
    lParent.resize(lCase.Parent);
    EXPECT_EQ(lControl->geometry(), lCase.Expected) << lCase.Anchors << " at " << lCase.Parent.width();
    EXPECT_EQ(lFree->geometry(), QRect(1, 2, 3, 4)) << "a control without anchors stays";
  }
}

TEST(Anchors, AnUnknownAnchorNameIsAnError)
{
  EXPECT_EQ(AnchorsFromText("akRight,akTop"), TAnchors(TAnchorKind::akRight) | TAnchorKind::akTop);
  EXPECT_THROW(AnchorsFromText("akLeft,akMiddle"), EConvertError);
}

} // namespace
