#pragma once
// Answers of a hostile or broken HTTP peer, server or proxy, each endless or huge: the cases that every
// stack's reader must end with a clear error within its request timeout and in bounded memory.

#include "tests/support/ScriptedPeer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

enum class THostileAnswer {
  EndlessHeaderLine,     // one header line that never ends
  EndlessHeaders,        // small header lines without end
  EndlessInterim,        // interim "100 Continue" answers without end
  EndlessChunkSize,      // a chunk-size line of zeros that never ends
  EndlessChunkExtension, // a chunk extension that never ends
  EndlessTrailers,       // trailer lines after the last chunk, without end
  EndlessBody,           // a body that ends only with the connection, and never
  HugeGzipBody           // 70 MiB of zeros, gzip-compressed into about 70 KB
};

struct THostileCase {
  const char* Name;
  THostileAnswer Answer;
  bool HeaderSection; // the case grows the header section (interim answers and trailers count toward it)
};

// Every case, for tables of tests (INSTANTIATE_TEST_SUITE_P with testing::ValuesIn).
const std::vector<THostileCase>& HostileCases();
// The cases that grow the header section, which a proxy's answer to CONNECT can hold too.
std::vector<THostileCase> HeaderSectionCases();
// The case's name, for the test names of such a table.
std::string HostileCaseName(const testing::TestParamInfo<THostileCase>& AInfo);

// Sends the answer on AConnection; an endless one until the client closes the connection or the peer
// stops. The caller has read the request (or the CONNECT) it answers.
void SendHostileAnswer(TPeerConnection& AConnection, THostileAnswer AAnswer);

// A peer script: every connection's first request (a request, or a proxy's CONNECT) gets AAnswer.
TScriptedPeer::TScript HostileScript(THostileAnswer AAnswer);
