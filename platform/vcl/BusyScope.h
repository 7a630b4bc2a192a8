#pragma once
// Long work on the user-interface thread (a test run's six calls, each of which blocks): while the scope
// lives, the application shows Qt's wait cursor and no user input reaches any window, and the work calls
// ProcessMessages between its steps so that the window shows each step's outcome as it comes. Input made
// meanwhile is dropped, not kept for later: a click on a busy window must not act once the work has ended.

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
