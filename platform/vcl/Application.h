#pragma once
// The application object's part that the window relies on: the standard display of errors that escape an
// event handler. Every handler runs inside HandleEvent, which shows the error's message in a message box
// over the handler's window and returns, so the window stays usable. No error crosses Qt's event loop.

#include <QObject>

#include <functional>
#include <string>

class QWidget;

class TApplication {
public:
  // Replaces the message box (tests answer the display through it); receives the window and the message.
  using TExceptionHandler = std::function<void(QWidget* AForm, const std::string& AMessage)>;

  // Runs AHandler; an error that escapes it goes to ShowException with AForm.
  static void HandleEvent(QWidget* AForm, const std::function<void()>& AHandler) noexcept;
  // Shows AMessage: through the installed handler when there is one, else in a message box over AForm
  // with AForm's window title as caption.
  static void ShowException(QWidget* AForm, const std::string& AMessage);
  // Installs AHandler in place of the message box (an empty handler restores it); returns the previous one.
  static TExceptionHandler SetOnException(TExceptionHandler AHandler);
};

// Connects ASignal of ASender to AForm's event handler AHandler, run through TApplication::HandleEvent.
template <typename TSender, typename TSignal, typename TForm>
void ConnectEvent(TSender* ASender, TSignal ASignal, TForm* AForm, void (TForm::*AHandler)())
{
  QObject::connect(ASender, ASignal, AForm, [AForm, AHandler] {
    TApplication::HandleEvent(AForm, [AForm, AHandler] { (AForm->*AHandler)(); });
  });
}
