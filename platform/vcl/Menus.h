#pragma once
// Pop-up menus of controls.

class QMenu;
class QWidget;

// Makes AMenu the pop-up menu of AControl in place of the control's own context menu.
void SetPopupMenu(QWidget* AControl, QMenu* AMenu);
