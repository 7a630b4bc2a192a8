// SplitProxy on any text: host and port are cut from the text, so together they are never longer
// than it; a text without quotation marks gives the text up to its first colon as host.

#include "tests/fuzz/FuzzSupport.h"

#include "RTL/RTL.Func.Proxy.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
  const std::string lProxy = FuzzText(AData, ASize);
  std::string lHost = "stale";
  std::string lPort = "stale";
  SplitProxy(lProxy, lHost, lPort);
  FuzzCheck(lHost.size() + lPort.size() <= lProxy.size(), "host and port longer than the text");
  if (lProxy.find('"') == std::string::npos) {
    FuzzCheck(lHost == lProxy.substr(0, lProxy.find(':')), "host is not the text before the first colon");
    FuzzCheck(lProxy.compare(0, lHost.size() + 1 + lPort.size(), lHost + ":" + lPort) == 0 || lPort.empty(),
              "host, colon and port are not how the text begins");
  }
  return 0;
}
