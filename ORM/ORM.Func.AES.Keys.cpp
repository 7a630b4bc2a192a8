#include "ORM/ORM.Func.AES.Keys.h"

#include "ORM/RTL.Func.RemObjects.Key.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/TimeZone.h"

#include <cmath>

namespace {

const std::string cHeaderTokenTemplate = "Qm7Tr2Lw9Kd4Hs6Vb1Nx3Pz8Yc5Gf0Ju";
const std::string cXDataKeyTemplate = "Wd3Fq8Zn6Ry1Mk4Tj7Lc2Vh9Sb0Xg5Ep";

} // namespace

TDateTime GetKeyDateAt(std::chrono::system_clock::time_point AInstant)
{
  // The offset of midnight itself, not of the current time of day: on the day of a clock change the
  // two differ.
  const TDateTime lMidnight = std::trunc(LocalDateTimeOf(AInstant));
  return IncMilliSecond(lMidnight, -TTimeZone::GetUtcOffset(lMidnight) * 1000);
}

std::string GetEncryptionHeaderTokenOf(TDateTime AKeyDate)
{
  return GetDatedKeyText(cHeaderTokenTemplate, AKeyDate);
}

std::string GetXDataKeyOf(TDateTime AKeyDate)
{
  return GetDatedKeyText(cXDataKeyTemplate, AKeyDate);
}

TDateTime GetKeyDate()
{
  return GetKeyDateAt(std::chrono::system_clock::now());
}

std::string GetEncryptionHeaderToken()
{
  return GetEncryptionHeaderTokenOf(GetKeyDate());
}

std::string GetXDataSendKey()
{
  return GetXDataKeyOf(GetKeyDate());
}

std::string GetXDataRecvKey()
{
  return GetXDataKeyOf(GetKeyDate());
}
