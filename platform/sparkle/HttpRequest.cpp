/*
 * Takes the method and URI by move; headers and content start empty.
 */
#include "platform/sparkle/HttpRequest.h"

#include <utility>

THttpRequest::THttpRequest(std::string AMethod, std::string AUri) : FMethod(std::move(AMethod)), FUri(std::move(AUri))
{
}
