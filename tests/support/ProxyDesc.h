#pragma once
// Proxy descriptions for tests, begun with TProxyDesc::Create and filled as the window fills them.

#include "RTL/RTL.Classes.Proxy.h"

#include <string>

TProxyDesc ProxyDescOf(const std::string& AProxy, const std::string& AUser, const std::string& APassword);
