#pragma once
// The user's proxy password must never reach an error text or the result box, not even when a proxy
// echoes the request's Proxy-Authorization back in its answer.

#include <string>

// "Basic " and the base64 of "user:password": the proxy credentials as they travel.
std::string BasicCredentials(const std::string& AUser, const std::string& APassword);

// AText with every occurrence of the Basic token of AUser and APassword, and of APassword itself,
// replaced by "***". Nothing is hidden while both are empty: no credentials were sent. Call it on a
// peer's text before cutting it short, or a cut token would no longer be found.
std::string HideProxyCredentials(std::string AText, const std::string& AUser, const std::string& APassword);
