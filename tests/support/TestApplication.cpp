#include "tests/support/TestApplication.h"

#include <QApplication>

QApplication& TestApplication()
{
  static int lArgc = 1;
  static char lName[] = "velmora-tests";
  static char* lArgv[] = {lName, nullptr};
  // Never destroyed: tearing Qt down among the static destructors is not safe.
  static QApplication* const lApplication = new QApplication(lArgc, lArgv);
  return *lApplication;
}
