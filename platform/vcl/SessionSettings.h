#pragma once
// The program keeps nothing between runs, but Qt keeps settings of its own in the user's configuration
// folder: the file dialog writes its history, last folder and view to QtProject.conf each time it closes.
// While a TSessionSettings lives, Qt's user settings go to a private folder of its own, removed with
// everything in it when the object ends: the file dialog remembers the last folder for the session only.

#include <QString>
#include <QTemporaryDir>

class TSessionSettings {
public:
  TSessionSettings();
  // Removes the folder and gives Qt's user settings back their own place.
  ~TSessionSettings();
  TSessionSettings(const TSessionSettings&) = delete;
  TSessionSettings& operator=(const TSessionSettings&) = delete;

  // Where Qt's user settings go meanwhile.
  QString Folder() const { return FFolder; }

private:
  QTemporaryDir FDir;
  QString FFolder;
};
