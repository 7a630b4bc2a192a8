#pragma once
// System proxy settings whose automatic configuration script never arrives: libproxy is told to fetch
// it from a loopback port that never answers (UnansweredPort.h), and waits there for minutes.

#include "tests/support/Environment.h"

// Sets http_proxy and https_proxy in AEnvironment to "pac+" and the script's URL. The port is kept
// until the process ends, so that a lookup abandoned at its deadline stays blocked rather than resuming
// while the process exits.
void StallSystemProxy(TScopedEnvironment& AEnvironment);
