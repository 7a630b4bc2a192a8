/*
 * Shows the wait cursor and filters every event of the application for the scope's lifetime; the
 * destructor undoes both in reverse order. The filter swallows the input types that IsUserInput
 * lists and lets every other event through, so ProcessMessages still delivers paints and timers.
 */
#include "platform/vcl/BusyScope.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>

namespace {

bool IsUserInput(QEvent::Type AType)
{
  switch (AType) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  case QEvent::NonClientAreaMouseButtonPress:
  case QEvent::NonClientAreaMouseButtonRelease:
  case QEvent::NonClientAreaMouseButtonDblClick:
  case QEvent::NonClientAreaMouseMove:
  case QEvent::Wheel:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::ShortcutOverride:
  case QEvent::Shortcut:
  case QEvent::InputMethod:
  case QEvent::ContextMenu:
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  case QEvent::TouchCancel:
  case QEvent::TabletPress:
  case QEvent::TabletMove:
  case QEvent::TabletRelease:
  case QEvent::NativeGesture:
  case QEvent::DragEnter:
  case QEvent::DragMove:
  case QEvent::Drop: return true;
  default: return false;
  }
}

} // namespace

TBusyScope::TBusyScope()
{
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  QCoreApplication::instance()->installEventFilter(this);
}

TBusyScope::~TBusyScope()
{
  QCoreApplication::instance()->removeEventFilter(this);
  QGuiApplication::restoreOverrideCursor();
}

void TBusyScope::ProcessMessages()
{
  QCoreApplication::processEvents();
}

bool TBusyScope::eventFilter(QObject* AWatched, QEvent* AEvent)
{
  // Returning true consumes the event, so input is dropped rather than queued; other events go to
  // the base filter.
  return IsUserInput(AEvent->type()) || QObject::eventFilter(AWatched, AEvent);
}
