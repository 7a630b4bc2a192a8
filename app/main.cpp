// The program entry: the units' start-up work in unit order, the application object, the window and its
// message loop, then the units' shut-down work in reverse order.

#include "ORM/ORM.Func.RO.Sync.h"
#include "ORM/ORM.Intf.AppServer.RO.h"
#include "RTL/RTL.FormatSettings.h"
#include "RTL/RTL.Func.System.h"
#include "RTL/RTL.Resource.h"
#include "app/Https.Main.h"
#include "platform/vcl/QtTranslations.h"
#include "platform/vcl/SessionSettings.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <vector>

namespace {

// Runs each unit's start-up work as it is added, and the shut-down work of every started unit in reverse
// order when it goes out of scope: after the window and the application object are gone, and also when a
// later start-up fails.
class TUnitLifetime {
public:
  using TWork = void (*)();

  TUnitLifetime() = default;
  TUnitLifetime(const TUnitLifetime&) = delete;
  TUnitLifetime& operator=(const TUnitLifetime&) = delete;
  ~TUnitLifetime()
  {
    for (auto lShutdown = FShutdowns.rbegin(); lShutdown != FShutdowns.rend(); ++lShutdown)
      (*lShutdown)();
  }

  // AStartup or AShutdown may be nullptr for a unit that has no such work.
  void Add(TWork AStartup, TWork AShutdown)
  {
    if (AStartup)
      AStartup();
    if (AShutdown)
      FShutdowns.push_back(AShutdown);
  }

private:
  std::vector<TWork> FShutdowns;
};

int Run(char* AProgramName)
{
  // One line per unit, in unit order: {start-up, shut-down}. The service contract registers last.
  TUnitLifetime lUnits;
  lUnits.Add(&TTarvoFormatSettings::ClassCreate, nullptr);
  lUnits.Add(&TRTLResource::ClassCreate, nullptr);
  lUnits.Add(&InitializeSystemFunc, nullptr);
  lUnits.Add(&ORM_Func_RO_Sync_Initialization, nullptr);
  lUnits.Add(&ORM_Intf_AppServer_RO_Initialization, &ORM_Intf_AppServer_RO_Finalization);

  // The program takes no command line: Qt sees only the program's name.
  int lArgc = 1;
  char* lArgv[] = {AProgramName, nullptr};
  QApplication lApplication(lArgc, lArgv);
  // The application object's start-up: Qt's own texts in German like the window, whatever the locale; and
  // Qt's settings (the file dialog's history) kept for this run only.
  const TQtTranslations lGerman(lApplication, QLocale::German);
  if (!lGerman.Loaded())
    std::fprintf(stderr, "velmora: Qt's German texts are missing in %s; Qt's dialogs speak English\n",
                 qPrintable(TQtTranslations::Folder()));
  const TSessionSettings lSessionSettings;
  // The window is a top-level window without a parent, so it has a task-bar button of its own.
  TfrmMain lFrmMain;
  lFrmMain.show();
  return lApplication.exec();
}

} // namespace

int main(int, char** argv)
{
  try {
    return Run(argv[0]);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "velmora: %s\n", E.what());
    return 1;
  }
}
