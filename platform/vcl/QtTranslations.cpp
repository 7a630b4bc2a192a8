/*
 * Installs Qt's own translations for one language and makes it the default locale, undoing both
 * when the object is destroyed.
 */
#include "platform/vcl/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

TQtTranslations::TQtTranslations(QCoreApplication& AApplication, QLocale::Language ALanguage)
    : FApplication(AApplication)
{
  const QLocale lLocale(ALanguage);
  // qtbase holds every text of the widgets and dialogs the window uses.
  FLoaded = FTranslator.load(lLocale, QStringLiteral("qtbase"), QStringLiteral("_"), Folder()) &&
            FApplication.installTranslator(&FTranslator);
  QLocale::setDefault(lLocale);
}

TQtTranslations::~TQtTranslations()
{
  // FPreviousLocale was built before the constructor body changed the default, so it brings back
  // the earlier locale.
  QLocale::setDefault(FPreviousLocale);
  if (FLoaded)
    FApplication.removeTranslator(&FTranslator);
}

QString TQtTranslations::Folder()
{
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
