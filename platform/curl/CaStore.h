#pragma once
// The certificate store of CertStore.h on a curl handle. libcurl does not read the OpenSSL variables
// and has defaults of its own; it is given the store's file and directories, so that the curl stacks
// trust what the socket client trusts.

#include "platform/rtl/CertStore.h"

#include <curl/curl.h>

// Sets the store for the server and for an HTTPS proxy, and verification of peer and host name on.
// Nothing in this system turns verification off. Raises ECurlError when curl refuses a setting.
void ApplyCaStore(CURL* AHandle, const TCertStore& AStore);
