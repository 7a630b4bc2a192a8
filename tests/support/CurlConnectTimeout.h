#pragma once
// libcurl words a connection attempt that runs out of its connect timeout in one of several ways,
// depending on which of its checks sees the deadline first: "Failed to connect to <host> port <port>
// after <n> ms: ...", "Connection timeout after <n> ms" or "Connection timed out after <n> ms". Which
// one a run gets is a race inside libcurl, so a test accepts each of them.

#include <string>

// True when AMessage says that the connection to AHost:APort ran out of time, in any of those words.
bool NamesCurlConnectTimeout(const std::string& AMessage, const std::string& AHost, int APort);
