/*
 * Keeps the failure kind and the proxy status beside the message for Failure and ProxyStatus.
 */
#include "platform/synapse/ESynapseError.h"

ESynapseError::ESynapseError(TSynaFailure AFailure, const std::string& AMessage, int AProxyStatus)
    : Exception(AMessage), FFailure(AFailure), FProxyStatus(AProxyStatus)
{
}
