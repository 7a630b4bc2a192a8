/*
 * Constructs the request error, keeping the HTTP status beside the message.
 */
#include "platform/xdata/XDataClientException.h"

EXDataClientRequestException::EXDataClientRequestException(const std::string& AMessage, int AStatusCode)
    : EXDataClientException(AMessage), FStatusCode(AStatusCode)
{
}
