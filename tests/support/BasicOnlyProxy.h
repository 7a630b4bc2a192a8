#pragma once
// A proxy that takes Basic credentials only, and is curt about it: a CONNECT without the right ones gets a
// 407 that asks for Basic, and the connection closes without a "Connection: close" to say so. With them
// it tunnels to the port on 127.0.0.1 that the CONNECT names.

#include "tests/support/ScriptedPeer.h"

#include <string>

TScriptedPeer::TScript BasicOnlyProxyScript(const std::string& AUser, const std::string& APassword);

// The CONNECT requests that AProxy received with the Basic credentials of AUser and APassword.
int ConnectsWithCredentials(const TScriptedPeer& AProxy, const std::string& AUser, const std::string& APassword);
