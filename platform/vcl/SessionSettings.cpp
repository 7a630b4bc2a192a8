#include "platform/vcl/SessionSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Below a file no folder can be made, whoever asks: Qt's settings are then lost, never written elsewhere.
const QString cNowhere = QStringLiteral("/dev/null/velmora");

void SetUserSettingsFolder(const QString& AFolder)
{
  // Qt reads and writes its own settings (QSettings with an organisation name) in the native format.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, AFolder);
}

} // namespace

TSessionSettings::TSessionSettings() : FDir(QDir::tempPath() + QStringLiteral("/velmora-XXXXXX"))
{
  FFolder = FDir.isValid() ? FDir.path() : cNowhere;
  SetUserSettingsFolder(FFolder);
}

TSessionSettings::~TSessionSettings()
{
  SetUserSettingsFolder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}
