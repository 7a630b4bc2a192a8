/*
 * FCa is declared first, so the CA exists before both servers take it.
 */
#include "tests/support/TestAppServerPair.h"

TTestAppServerPair::TTestAppServerPair() : FCa(std::make_shared<const TTestCa>()), FServer1(FCa), FServer2(FCa) {}
