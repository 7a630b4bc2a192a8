#pragma once
// The texts that a test run writes into the result box. Each announcement names the endpoint of its call:
// the release endpoints, which the endpoint tables and the help document hold as well.

#include <string_view>

namespace HttpsMainResource {

inline constexpr std::string_view SAufrufRemObjectsWinAPIServer1 =
    "Aufruf von RemObjects WinAPI Server 1 (https://appserver1.tarvo.example/TarvoAppServerISAPI6.dll/bin)";
inline constexpr std::string_view SAufrufRemObjectsWinAPIServer2 =
    "Aufruf von RemObjects WinAPI Server 2 (https://appserver2.tarvo.example/TarvoAppServerISAPI6.dll/bin)";
inline constexpr std::string_view SAufrufRemObjectsSynapseServer1 =
    "Aufruf von RemObjects Synapse Server 1 (https://appserver1.tarvo.example/TarvoAppServerISAPI6.dll/bin)";
inline constexpr std::string_view SAufrufRemObjectsSynapseServer2 =
    "Aufruf von RemObjects Synapse Server 2 (https://appserver2.tarvo.example/TarvoAppServerISAPI6.dll/bin)";
inline constexpr std::string_view SAufrufXDataServer1 =
    "Aufruf von XData Server 1 (https://appserver1.tarvo.example/XData/AppServer)";
inline constexpr std::string_view SAufrufXDataServer2 =
    "Aufruf von XData Server 2 (https://appserver2.tarvo.example/XData/AppServer)";

inline constexpr std::string_view SErfolgreich = "Erfolgreich";
// Followed by the call's error text.
inline constexpr std::string_view SFehler = "Fehler: ";
// The error text of a failure that came without a message of its own.
inline constexpr std::string_view SUnbekannterFehler = "Unbekannter Fehler";

} // namespace HttpsMainResource
