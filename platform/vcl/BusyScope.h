#pragma once
// Long work on the user-interface thread, as a VCL program does it with the hourglass cursor
// and Application.ProcessMessages: while the scope lives, the application shows the busy cursor and no
// user input reaches any window. Input made meanwhile is dropped, not kept for later: a click on a busy
// window must not act once the work has ended.

#include <QObject>

class TBusyScope : public QObject {
public:
  TBusyScope();
  ~TBusyScope() override;
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

  // Delivers what is pending (paints, window-system requests such as a close request, timers), so the
  // windows show what has changed; user input that arrived is dropped.
  void ProcessMessages();

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
};
