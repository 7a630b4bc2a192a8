#pragma once
// Qt's own texts in the window's language: the file dialog, the edit fields' context menus, the questions
// and standard buttons that Qt shows. The window speaks German whatever the user's locale says, so its
// dialogs must too.

#include <QLocale>
#include <QTranslator>

class QCoreApplication;

class TQtTranslations {
public:
  // Installs Qt's translations for ALanguage in AApplication and makes ALanguage the default locale (dates
  // and sizes in the file dialog), both for the object's life. A missing translation file is no error: Qt
  // then speaks English (Loaded tells).
  TQtTranslations(QCoreApplication& AApplication, QLocale::Language ALanguage);
  ~TQtTranslations();
  TQtTranslations(const TQtTranslations&) = delete;
  TQtTranslations& operator=(const TQtTranslations&) = delete;

  bool Loaded() const { return FLoaded; }
  // Where Qt's translation files are looked for.
  static QString Folder();

private:
  QCoreApplication& FApplication;
  QTranslator FTranslator;
  QLocale FPreviousLocale;
  bool FLoaded = false;
};
