// The program's start-up up to the first paint of its window: the units' start-up work, the
// application object and the main window, as main() does them.

#include "tests/bench/startup/FirstPaint.h"

#include "ORM/ORM.Func.RO.Sync.h"
#include "ORM/ORM.Intf.AppServer.RO.h"
#include "RTL/RTL.FormatSettings.h"
#include "RTL/RTL.Func.System.h"
#include "RTL/RTL.Resource.h"
#include "app/Https.Main.h"

#include <QApplication>

int main(int, char** AArgv)
{
  TTarvoFormatSettings::ClassCreate();
  TRTLResource::ClassCreate();
  InitializeSystemFunc();
  ORM_Func_RO_Sync_Initialization();
  ORM_Intf_AppServer_RO_Initialization();
  int lArgc = 1;
  char* lArgv[] = {AArgv[0], nullptr};
  QApplication lApplication(lArgc, lArgv);
  TfrmMain lFrmMain;
  ExitAfterFirstPaint(lFrmMain);
  lFrmMain.show();
  return lApplication.exec();
}
