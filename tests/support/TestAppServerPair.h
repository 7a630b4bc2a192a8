#pragma once
// Server 1 and server 2 of the application server, for whole test runs: two test application servers
// with one CA, each with its RemObjects and its XData endpoint, scripted and read back one by one.

#include "tests/support/TestAppServer.h"
#include "tests/support/TestCa.h"
#include "tests/support/TestROEndpoint.h"
#include "tests/support/TestXDataEndpoint.h"

#include <memory>

class TTestAppServerPair {
public:
  TTestAppServerPair();
  TTestAppServerPair(const TTestAppServerPair&) = delete;
  TTestAppServerPair& operator=(const TTestAppServerPair&) = delete;

  const TTestCa& Ca() const { return *FCa; }
  // ANumber: 1 or 2.
  TTestAppServer& Server(int ANumber) { return ANumber == 1 ? FServer1 : FServer2; }
  TTestROEndpoint& RemObjects(int ANumber) { return ANumber == 1 ? FRemObjects1 : FRemObjects2; }
  TTestXDataEndpoint& XData(int ANumber) { return ANumber == 1 ? FXData1 : FXData2; }

private:
  std::shared_ptr<const TTestCa> FCa;
  TTestAppServer FServer1;
  TTestAppServer FServer2;
  // Each endpoint stops its server when destroyed, before the servers go.
  TTestROEndpoint FRemObjects1{FServer1};
  TTestXDataEndpoint FXData1{FServer1};
  TTestROEndpoint FRemObjects2{FServer2};
  TTestXDataEndpoint FXData2{FServer2};
};
