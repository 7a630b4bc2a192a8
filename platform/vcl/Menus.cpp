/*
 * Makes a QMenu the context menu of a control, opening it where the user asked for it.
 */
#include "platform/vcl/Menus.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QWidget>

void SetPopupMenu(QWidget* AControl, QMenu* AMenu)
{
  AControl->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(AControl, &QWidget::customContextMenuRequested, AMenu, [AControl, AMenu](const QPoint& APos) {
    // A scroll area reports the position in its viewport.
    const auto* lArea = qobject_cast<QAbstractScrollArea*>(AControl);
    // The requested position is relative to the viewport, so mapping it from the area itself would
    // shift the menu by the frame.
    const QWidget* lOrigin = lArea ? lArea->viewport() : AControl;
    AMenu->popup(lOrigin->mapToGlobal(APos));
  });
}
