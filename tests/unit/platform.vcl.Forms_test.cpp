#include "platform/vcl/Forms.h"

#include "tests/support/TestApplication.h"

#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(Forms, PositionScreenCenterCentresAndKeepsTheCaptionOnScreen)
{
  TestApplication();
  QWidget lSmall;
  lSmall.resize(200, 100);
  const QRect lArea = lSmall.screen()->availableGeometry();
  PositionScreenCenter(lSmall);
  EXPECT_EQ(lSmall.pos(), QPoint(lArea.left() + (lArea.width() - 200) / 2, lArea.top() + (lArea.height() - 100) / 2));

  QWidget lLarge;
  lLarge.resize(lArea.width() + 300, lArea.height() + 10);
  PositionScreenCenter(lLarge);
  EXPECT_EQ(lLarge.pos(), lArea.topLeft());
}

} // namespace
