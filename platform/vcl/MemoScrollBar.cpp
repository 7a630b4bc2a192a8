#include "platform/vcl/MemoScrollBar.h"

#include <QAbstractScrollArea>

TMemoScrollBar::TMemoScrollBar(Qt::Orientation AOrientation, QWidget* AParent) : QScrollBar(AOrientation, AParent) {}

void TMemoScrollBar::sliderChange(SliderChange AChange)
{
  // With nothing to scroll the slider fills the groove: the steps do not change the look.
  if (AChange == SliderStepsChange && minimum() == maximum())
    return;
  QScrollBar::sliderChange(AChange);
}

void InstallMemoScrollBar(QAbstractScrollArea& AMemo)
{
  // The memo takes the bar over, with the old one's range, steps and value, and deletes the old one.
  AMemo.setVerticalScrollBar(new TMemoScrollBar(Qt::Vertical));
}
