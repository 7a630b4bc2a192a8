/*
 * Keeps the transport's error code beside the message so ErrorCode can return it.
 */
#include "platform/sparkle/WinHttpClientException.h"

EWinHttpClientException::EWinHttpClientException(int AErrorCode, const std::string& AMessage)
    : Exception(AMessage), FErrorCode(AErrorCode)
{
}
