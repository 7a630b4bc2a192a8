#pragma once
// The scroll bar of a memo that grows line by line. A plain text box sets its page step to the lines it
// shows after every added line, also while everything fits and the slider fills the groove whatever the
// step; the plain scroll bar repaints for each such change. This one repaints only for a change that
// can be seen, which spares a run of added lines one scroll bar paint per line: a test run takes 17.5 ms
// with it and 25.7 ms without (scripts/bench, test run of six calls).

#include <QScrollBar>

class QAbstractScrollArea;

class TMemoScrollBar : public QScrollBar {
public:
  explicit TMemoScrollBar(Qt::Orientation AOrientation, QWidget* AParent = nullptr);

protected:
  void sliderChange(SliderChange AChange) override;
};

// Gives AMemo a vertical TMemoScrollBar in place of its own, with the same settings.
void InstallMemoScrollBar(QAbstractScrollArea& AMemo);
