#pragma once
// Large XData answers read as the program reads them, with nothing else holding them: for the tests
// and the figure of the reader's memory.

#include "platform/rtl/Types.h"

#include <cstddef>
#include <string>

// An answer of about ABytes bytes whose "value" is one array of small nested arrays ([[1]],[[1]],...).
TBytes NestedArraysAnswer(std::size_t ABytes);

// An answer of about ABytes bytes: "value" false and an "AError" of that many "e".
TBytes LongErrorTextAnswer(std::size_t ABytes);

// The update query of the bank-code service as the program makes it, answered with ABody under status
// 200: encrypted under the day's key when AEncrypted, else in plain under the day's marker. The engine
// hands the body over without a copy. "true" or "false" for a result, followed by ": " and the error text
// that the caller receives when there is one; else the error's message.
std::string UpdateQueryAnsweredWith(TBytes ABody, bool AEncrypted);
