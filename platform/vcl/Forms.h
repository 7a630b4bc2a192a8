#pragma once
// Form placement.

class QWidget;

// Centres the top-level AForm on its screen's available area (poScreenCenter), keeping its top-left corner
// on the screen when the form is larger than the screen, so that its caption stays reachable.
void PositionScreenCenter(QWidget& AForm);
