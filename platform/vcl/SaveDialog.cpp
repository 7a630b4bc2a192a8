/*
 * A hidden widget that holds a save dialog's settings. Execute either hands itself to the
 * process-wide hook set through SetExecuteHook, or runs a modal save QFileDialog built from those
 * settings and writes the chosen path back into FileName.
 */
#include "platform/vcl/SaveDialog.h"

#include <QFileDialog>

namespace {

TSaveDialog::TExecuteHook& ExecuteHook()
{
  // A function-local static starts empty; while it is empty, Execute shows the real dialog.
  static TSaveDialog::TExecuteHook FHook;
  return FHook;
}

} // namespace

TSaveDialog::TSaveDialog(QWidget* AParent) : QWidget(AParent)
{
  setVisible(false);
}

bool TSaveDialog::Execute()
{
  if (const TExecuteHook& lHook = ExecuteHook())
    return lHook(*this);
  QFileDialog lDialog(window());
  lDialog.setAcceptMode(QFileDialog::AcceptSave);
  lDialog.setFileMode(QFileDialog::AnyFile);
  // Qt's own dialog speaks the window's language; a desktop's dialog would speak the user's locale and keep
  // a list of recent files of its own.
  lDialog.setOption(QFileDialog::DontUseNativeDialog);
  lDialog.setNameFilters(NameFilters(FFilter));
  lDialog.setDefaultSuffix(FDefaultExt);
  lDialog.selectFile(FFileName);
  // Cancelling, or accepting with no file selected, leaves FileName unchanged.
  if (lDialog.exec() != QDialog::Accepted || lDialog.selectedFiles().isEmpty())
    return false;
  FFileName = lDialog.selectedFiles().front();
  return true;
}

QStringList TSaveDialog::NameFilters(const QString& AFilter)
{
  const QStringList lParts = AFilter.split(u'|');
  QStringList lFilters;
  // Steps through description and pattern pairs; a trailing part without a pair is dropped.
  // Example: "Text|*.txt;*.log" gives "Text (*.txt *.log)", and "Text (*.txt)|*.txt" stays "Text
  // (*.txt)".
  for (qsizetype lIndex = 0; lIndex + 1 < lParts.size(); lIndex += 2) {
    const QString lDescription = lParts[lIndex].trimmed();
    const QString lPatterns = u'(' + lParts[lIndex + 1].trimmed().replace(u';', u' ') + u')';
    if (lDescription.endsWith(lPatterns))
      lFilters << lDescription;
    else
      lFilters << (lDescription.isEmpty() ? lPatterns : lDescription + u' ' + lPatterns);
  }
  return lFilters;
}

TSaveDialog::TExecuteHook TSaveDialog::SetExecuteHook(TExecuteHook AHook)
{
  // The previous hook is handed back so that a test can put it back afterwards.
  return std::exchange(ExecuteHook(), std::move(AHook));
}
