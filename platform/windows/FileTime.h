#pragma once
// The run-time library's file-time query: the path is checked first, and a path that fails raises an
// error that names it. Reached only through TSystemFunc::VersionInfoBetaFix, which no call of this
// program makes; tests reach both.

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Types.h"

#include <string>

// The path is empty or holds a zero character.
class EArgumentException : public Exception {
public:
  using Exception::Exception;
};

// The directory part of the path does not exist.
class EDirectoryNotFoundException : public EInOutError {
public:
  using EInOutError::EInOutError;
};

// The directory exists, the file does not (or the path names a directory).
class EFileNotFoundException : public EInOutError {
public:
  using EInOutError::EInOutError;
};

// The file's last-access time in local time. Raises the errors above, or EInOutError when the file's
// times cannot be read for another reason (no permission on a directory on the way, for instance).
TDateTime GetFileLastAccessTime(const std::string& AFileName);
