#include "tests/bench/startup/FirstPaint.h"

#include "platform/rtl/Owned.h"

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
  static long PeakResidentKiB()
  {
    long lPeak = 0;
    const TOwned<std::FILE, std::fclose> lStatus(std::fopen("/proc/self/status", "r"));
    char lLine[256];
    while (lStatus && std::fgets(lLine, sizeof lLine, lStatus.get()))
      if (std::strncmp(lLine, "VmHWM:", 6) == 0)
        lPeak = std::strtol(lLine + 6, nullptr, 10);
    return lPeak;
  }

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
