#pragma once
// The system's proxy settings (platform/curl/SystemProxy.h, read by libproxy). The WinInet channel always
// follows them, whatever address is entered, with the entered user and password as credentials when the
// user field is not empty; the XData engine follows them when no proxy address is entered. The Synapse
// channel never does.

// A round of calls (a test run) starts here: its calls then see the network as it is now, a proxy
// configuration script mended since the last round included. Within a round the settings are read once.
void RenewSystemProxySettingsForCalls();
