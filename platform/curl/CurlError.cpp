/*
 * Builds the exception that carries curl's code and a proxy's refusal status.
 */
#include "platform/curl/CurlError.h"

ECurlError::ECurlError(CURLcode ACode, const std::string& AMessage, long AProxyStatus)
    : Exception(AMessage), FCode(ACode), FProxyStatus(AProxyStatus)
{
}
