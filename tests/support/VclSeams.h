#pragma once
// Test answers for the window's two seams: the standard error display and the save dialog. Each installs
// itself for its scope and puts back what was there before.

#include "platform/vcl/Application.h"
#include "platform/vcl/SaveDialog.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

// Records the errors that the standard error display would show, in place of the message box.
class TErrorDisplayRecorder {
public:
  TErrorDisplayRecorder();
  ~TErrorDisplayRecorder();
  TErrorDisplayRecorder(const TErrorDisplayRecorder&) = delete;
  TErrorDisplayRecorder& operator=(const TErrorDisplayRecorder&) = delete;

  std::vector<std::string> Messages;
  std::vector<QWidget*> Forms;

private:
  TApplication::TExceptionHandler FPrevious;
};

// Answers every save dialog: accepts with AFileName, or cancels when it is empty; records what the dialog
// offered when it was executed.
class TSaveDialogAnswer {
public:
  explicit TSaveDialogAnswer(std::optional<QString> AFileName);
  ~TSaveDialogAnswer();
  TSaveDialogAnswer(const TSaveDialogAnswer&) = delete;
  TSaveDialogAnswer& operator=(const TSaveDialogAnswer&) = delete;

  int Calls = 0;
  QString OfferedFileName;
  QString OfferedFilter;
  QString OfferedDefaultExt;

private:
  TSaveDialog::TExecuteHook FPrevious;
};
