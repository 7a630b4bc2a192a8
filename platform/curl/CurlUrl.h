#pragma once
// URL texts fit for error messages: user names and passwords never leave this layer.

#include <string>

// AUrl without its user information ("https://u:p@h/x" gives "https://h/x").
std::string RedactUrl(const std::string& AUrl);

// "host:port" of a URL (a proxy URL without a scheme counts as http), the port only when the URL
// names one or its scheme implies one; never the user information.
std::string UrlHostPort(const std::string& AUrl);

// AUrl with its scheme's port made explicit when it names none ("http://proxy.example" gives
// "http://proxy.example:80"): curl takes a proxy without a port as port 1080. Unchanged when AUrl names a
// port, has a scheme without a default port, or cannot be parsed.
std::string UrlWithPort(const std::string& AUrl);

struct TUrlCredentials {
  std::string User;
  std::string Password;
};

// The user name and password that AUrl holds, decoded; empty when it holds none or cannot be parsed.
TUrlCredentials UrlCredentials(const std::string& AUrl);
