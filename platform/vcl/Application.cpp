/*
 * Keeps the exception handler in a function-local static, so SetOnException and ShowException
 * share one slot, created on first use. HandleEvent catches whatever AHandler throws and routes it
 * to ShowException.
 */
#include "platform/vcl/Application.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include <exception>

namespace {

TApplication::TExceptionHandler& OnException()
{
  static TApplication::TExceptionHandler FHandler;
  return FHandler;
}

} // namespace

void TApplication::HandleEvent(QWidget* AForm, const std::function<void()>& AHandler) noexcept
{
  try {
    AHandler();
  } catch (const std::exception& E) {
    ShowException(AForm, E.what());
  } catch (...) {
    ShowException(AForm, "Unknown error");
  }
}

void TApplication::ShowException(QWidget* AForm, const std::string& AMessage)
{
  // An empty handler tests false, so installing an empty one brings the message box back.
  if (const TExceptionHandler& lHandler = OnException()) {
    lHandler(AForm, AMessage);
    return;
  }
  const QString lCaption = AForm ? AForm->window()->windowTitle() : QGuiApplication::applicationDisplayName();
  QMessageBox::critical(AForm, lCaption, QString::fromStdString(AMessage));
}

TApplication::TExceptionHandler TApplication::SetOnException(TExceptionHandler AHandler)
{
  return std::exchange(OnException(), std::move(AHandler));
}
