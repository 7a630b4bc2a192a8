#pragma once
// The system's proxy settings, which the WinInet channel and the XData engine follow where no proxy is
// entered for them.

// A round of calls (a test run) starts here: its calls then see the network as it is now, a proxy
// configuration script mended since the last round included. Within a round the settings are read once.
void RenewSystemProxySettingsForCalls();
