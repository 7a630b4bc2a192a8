/*
 * Each constructor installs a callback through a static setter and keeps the one it replaced; its
 * destructor puts that one back, so nested instances restore in reverse order. The callbacks
 * capture this, so they must not outlive the object.
 */
#include "tests/support/VclSeams.h"

TErrorDisplayRecorder::TErrorDisplayRecorder()
{
  FPrevious = TApplication::SetOnException([this](QWidget* AForm, const std::string& AMessage) {
    Forms.push_back(AForm);
    Messages.push_back(AMessage);
  });
}

TErrorDisplayRecorder::~TErrorDisplayRecorder()
{
  TApplication::SetOnException(std::move(FPrevious));
}

TSaveDialogAnswer::TSaveDialogAnswer(std::optional<QString> AFileName)
{
  FPrevious = TSaveDialog::SetExecuteHook([this, lFileName = std::move(AFileName)](TSaveDialog& ADialog) {
    ++Calls;
    OfferedFileName = ADialog.FileName();
    OfferedFilter = ADialog.Filter();
    OfferedDefaultExt = ADialog.DefaultExt();
    // After recording what the dialog offered, a missing file name cancels the dialog.
    if (!lFileName)
      return false;
    ADialog.SetFileName(*lFileName);
    return true;
  });
}

TSaveDialogAnswer::~TSaveDialogAnswer()
{
  TSaveDialog::SetExecuteHook(std::move(FPrevious));
}
