#pragma once
// Why a file operation failed, in the window's language (German): the C library speaks the process's
// locale, which is English for most users of a German window.

#include <QString>

// The reason for the system error code AErrorCode (errno), or AFallback for a code without a text of its own.
QString ErrorReason(int AErrorCode, const QString& AFallback);
