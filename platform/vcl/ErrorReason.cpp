/*
 * Looks up a German reason for an errno value in a fixed table by linear search, returning the
 * caller's fallback for any code the table lacks.
 */
#include "platform/vcl/ErrorReason.h"

#include <cerrno>
#include <utility>

namespace {

// The failures a user can meet when saving a file.
constexpr std::pair<int, const char*> cReasons[] = {
    {EACCES, "Zugriff verweigert"},
    {EPERM, "Zugriff verweigert"},
    {ENOENT, "Der Ordner existiert nicht"},
    {ENOTDIR, "Ein Teil des Pfades ist kein Ordner"},
    {EISDIR, "Der Name bezeichnet einen Ordner"},
    {ENAMETOOLONG, "Der Name ist zu lang"},
    {ELOOP, "Zu viele symbolische Verknüpfungen im Pfad"},
    {EROFS, "Das Dateisystem ist schreibgeschützt"},
    {ENOSPC, "Auf dem Datenträger ist kein Platz mehr frei"},
    {EDQUOT, "Das Speicherkontingent ist erschöpft"},
    {EFBIG, "Die Datei ist zu groß"},
    {EIO, "Ein-/Ausgabefehler"},
    {EMFILE, "Zu viele geöffnete Dateien"},
    {ENFILE, "Zu viele geöffnete Dateien"},
    {ETXTBSY, "Die Datei wird gerade ausgeführt"},
};

} // namespace

QString ErrorReason(int AErrorCode, const QString& AFallback)
{
  // An errno of 0, left when no system call failed, matches no entry and so gives AFallback.
  for (const auto& [lCode, lReason] : cReasons) {
    if (lCode == AErrorCode)
      return QString::fromUtf8(lReason);
  }
  return AFallback;
}
