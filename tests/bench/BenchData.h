#pragma once
// The bytes the figures work on: made once per run, the same for ours and the baseline.

#include "platform/rtl/Types.h"

#include <cstddef>

// Text shaped like the bank-code file (fixed-width records of digits, names and places, varied by a
// fixed pseudo-random sequence), so that compression works as hard as on the real file.
const TBytes& BankCodeFile(std::size_t ASize);

// Pseudo-random bytes from a fixed seed.
const TBytes& RandomBytes(std::size_t ASize);
