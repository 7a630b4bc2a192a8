#include "platform/vcl/MemoScrollBar.h"

#include "platform/vcl/MemoLines.h"
#include "tests/support/TestApplication.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts the paints a widget gets.
class TPaintCounter : public QObject {
public:
  explicit TPaintCounter(QWidget& AWidget) { AWidget.installEventFilter(this); }
  int Paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* AEvent) override
  {
    Paints += AEvent->type() == QEvent::Paint ? 1 : 0;
    return false;
  }
};

QImage Look(QScrollBar& ABar, int AMaximum, int APageStep)
{
  ABar.setRange(0, AMaximum);
  ABar.setPageStep(APageStep);
  return ABar.grab().toImage();
}

// What the bar leaves out rests on this: with nothing to scroll the step does not show; with something
// to scroll it does (so the comparison can tell).
TEST(TMemoScrollBar, ThePageStepShowsOnlyWhenThereIsSomethingToScroll)
{
  TestApplication();
  QScrollBar lBar(Qt::Vertical);
  lBar.resize(16, 200);
  EXPECT_EQ(Look(lBar, 0, 3), Look(lBar, 0, 17));
  EXPECT_NE(Look(lBar, 5, 3), Look(lBar, 5, 17));
}

TEST(TMemoScrollBar, LinesThatFitCostTheBarNoPaintAndLinesBeyondRepaintIt)
{
  TestApplication();
  QPlainTextEdit lMemo;
  lMemo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  lMemo.resize(300, 200);
  InstallMemoScrollBar(lMemo);
  ASSERT_NE(dynamic_cast<TMemoScrollBar*>(lMemo.verticalScrollBar()), nullptr);
  lMemo.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&lMemo));
  QApplication::processEvents();
  TPaintCounter lCounter(*lMemo.verticalScrollBar());
  TMemoLines lLines(lMemo);

  const auto lAdd = [&] {
    lLines.Add(QStringLiteral("Zeile"));
    QApplication::processEvents();
  };
  while (lMemo.verticalScrollBar()->maximum() == 0 && lMemo.document()->blockCount() < 100)
    lAdd();
  ASSERT_GT(lMemo.document()->blockCount(), 3) << "the memo shows a few lines";
  EXPECT_EQ(lCounter.Paints, 1) << "only when the slider first shrank";

  lCounter.Paints = 0;
  lAdd();
  lAdd();
  EXPECT_EQ(lCounter.Paints, 2) << "the slider moves with each line";
}

TEST(TMemoScrollBar, InstallingKeepsTheRangeStepsAndPosition)
{
  TestApplication();
  QPlainTextEdit lMemo;
  lMemo.resize(300, 100);
  for (int i = 0; i < 50; ++i)
    lMemo.appendPlainText(QStringLiteral("Zeile"));
  lMemo.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&lMemo));
  lMemo.verticalScrollBar()->setValue(7);
  const QScrollBar& lOld = *lMemo.verticalScrollBar();
  const int lMaximum = lOld.maximum();
  const int lPageStep = lOld.pageStep();
  ASSERT_GT(lMaximum, 7);

  InstallMemoScrollBar(lMemo);
  const QScrollBar& lNew = *lMemo.verticalScrollBar();
  EXPECT_EQ(lNew.maximum(), lMaximum);
  EXPECT_EQ(lNew.pageStep(), lPageStep);
  EXPECT_EQ(lNew.value(), 7);
  lMemo.appendPlainText(QStringLiteral("Zeile"));
  EXPECT_EQ(lNew.maximum(), lMaximum + 1) << "the memo drives the new bar";
}

} // namespace
