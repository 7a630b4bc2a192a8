/*
 * Constructors of the remoting errors that carry more than a message: an HTTP status, or the
 * server's class name and message.
 */
#include "platform/remobjects/EROException.h"

#include <utility>

EROTransportError::EROTransportError(const std::string& AMessage, int AStatusCode)
    : EROException(AMessage), FStatusCode(AStatusCode)
{
}

// AText becomes the exception's text, while the server's class name and message are kept apart for
// callers.
EROServerException::EROServerException(std::string AServerClassName, std::string AServerMessage,
                                       const std::string& AText)
    : EROException(AText), FServerClassName(std::move(AServerClassName)), FServerMessage(std::move(AServerMessage))
{
}
