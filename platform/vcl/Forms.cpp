/*
 * Centres a form on its screen's available area; a form without a screen stays where it is.
 */
#include "platform/vcl/Forms.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

void PositionScreenCenter(QWidget& AForm)
{
  const QScreen* lScreen = AForm.screen();
  if (!lScreen)
    return;
  const QRect lArea = lScreen->availableGeometry();
  const QSize lSize = AForm.frameGeometry().size();
  // The max keeps the corner inside the area: a form wider than the area starts at the area's left
  // edge.
  const int lLeft = std::max(lArea.left(), lArea.left() + (lArea.width() - lSize.width()) / 2);
  const int lTop = std::max(lArea.top(), lArea.top() + (lArea.height() - lSize.height()) / 2);
  AForm.move(lLeft, lTop);
}
