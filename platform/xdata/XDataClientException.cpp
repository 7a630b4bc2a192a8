#include "platform/xdata/XDataClientException.h"

#include <utility>

EXDataClientRequestException::EXDataClientRequestException(const std::string& AMessage, int AStatusCode,
                                                           std::string AErrorCode, std::string AErrorMessage)
    : EXDataClientException(AMessage), FStatusCode(AStatusCode), FErrorCode(std::move(AErrorCode)),
      FErrorMessage(std::move(AErrorMessage))
{
}
