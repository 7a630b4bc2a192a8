// The baseline of the start-up figure: a minimal Qt window holding one rich text box, up to its first
// paint.

#include "tests/bench/startup/FirstPaint.h"

#include <QApplication>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int AArgc, char** AArgv)
{
  QApplication lApplication(AArgc, AArgv);
  QWidget lWindow;
  auto* lLayout = new QVBoxLayout(&lWindow);
  auto* lText = new QTextEdit(&lWindow);
  lText->setReadOnly(true);
  lText->setHtml("<p><b>Velmora</b> checks whether the <a href=\"https://appserver1.tarvo.example/\">"
                 "application server</a> can be reached.</p>");
  lLayout->addWidget(lText);
  lWindow.resize(818, 474);
  ExitAfterFirstPaint(lWindow);
  lWindow.show();
  return lApplication.exec();
}
