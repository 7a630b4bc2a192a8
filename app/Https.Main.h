#pragma once
// The program's only window: the help text, the button that starts a test run, the result box with its
// "Speichern unter" menu, and the proxy fields whose contents every call of a run receives.

#include "RTL/RTL.Classes.Proxy.h"
#include "ui_Https.Main.h"

#include <QWidget>

#include <cstdint>
#include <exception>
#include <string>

// The error text of a failed call: the error's message, or a fixed text when it has none, so that a failure
// never reads as success.
std::string ErrorTextOf(const std::exception& AError);

// The controls are the fields of the form description (Ui::TfrmMain), public so that the window's tests
// reach each control by its name.
class TfrmMain : public QWidget, public Ui::TfrmMain {
  Q_OBJECT

public:
  explicit TfrmMain(QWidget* AParent = nullptr);

  // Event handlers; each runs through the standard error display.
  void FormShow();
  void btTestenClick();
  void cxProxyClick();
  void miSaveClick();

  // A new proxy description from the proxy fields: all empty unless "Proxy verwenden" is ticked, else the
  // fields' texts as they stand. Public so that the test run and tests can read it.
  TProxyDesc ReadProxyDesc() const;

protected:
  void showEvent(QShowEvent* AEvent) override;
  // A close request during a test run takes effect when the run has ended.
  void closeEvent(QCloseEvent* AEvent) override;

private:
  class TRunScope;

  // One call of a test run each; AError is empty when the call went through, else why it did not. They
  // return normally for every std::exception.
  void TestRemObjects(std::uint8_t AChannelKind, std::uint8_t AIndex, const TProxyDesc& AProxyDesc,
                      std::string& AError);
  void TestXData(const std::string& AURL, const TProxyDesc& AProxyDesc, std::string& AError);

  bool FRunning = false;
  bool FCloseRequested = false;
};
