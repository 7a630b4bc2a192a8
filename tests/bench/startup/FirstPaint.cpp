#include "tests/bench/startup/FirstPaint.h"

#include "tests/bench/child/PeakMemory.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

// Sees every paint event of the application; at the window's first (or one of its children's) it
// queues the report, which runs when the whole paint, children and flush included, is done.
class TFirstPaintWatch : public QObject {
public:
  explicit TFirstPaintWatch(QWidget& AWindow) : FWindow(AWindow) {}

protected:
  bool eventFilter(QObject* AObject, QEvent* AEvent) override
  {
    if (!FSeen && AEvent->type() == QEvent::Paint && AObject->isWidgetType() &&
        (AObject == &FWindow || FWindow.isAncestorOf(static_cast<QWidget*>(AObject)))) {
      FSeen = true;
      QMetaObject::invokeMethod(this, &TFirstPaintWatch::Report, Qt::QueuedConnection);
    }
    return false;
  }

private:
  static void Report()
  {
    timespec lNow;
    clock_gettime(CLOCK_MONOTONIC, &lNow);
    std::printf("%lld %ld\n", static_cast<long long>(lNow.tv_sec) * 1000000000LL + lNow.tv_nsec, PeakResidentKiB());
    std::fflush(stdout);
    _exit(0);
  }

  QWidget& FWindow;
  bool FSeen = false;
};

} // namespace

void ExitAfterFirstPaint(QWidget& AWindow)
{
  qApp->installEventFilter(new TFirstPaintWatch(AWindow));
}
