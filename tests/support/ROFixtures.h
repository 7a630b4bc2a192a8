#pragma once
// Byte fixtures of the binary message, written out by hand from docs/binary-message.md (never
// produced by the writer they check).

// BLZUpdateVerfuegbar with Datum 45838.5 (30 June 2025, 12:00), uncompressed.
inline constexpr const char* cBLZUpdateVerfuegbarRequestHex = R"(
  54 52 42 31 01 00
  0F 00 00 00
  54 00 61 00 72 00 76 00 6F 00 42 00 4C 00 5A 00 53 00 65 00 72 00 76 00 69 00 63 00 65 00
  13 00 00 00
  42 00 4C 00 5A 00 55 00 70 00 64 00 61 00 74 00 65 00 56 00 65 00 72 00 66 00 75 00 65 00 67 00 62 00 61 00 72 00
  00 00 00 00 D0 61 E6 40)";

// ExecSQLParam of TarvoAppServer2Service: session 1, statement "X", a TParamArray of a TParamDesc
// "A" holding the byte 2A and an absent element, in a transaction; uncompressed.
inline constexpr const char* cExecSQLParamRequestHex = R"(
  54 52 42 31 01 00
  16 00 00 00
  54 00 61 00 72 00 76 00 6F 00 41 00 70 00 70 00 53 00 65 00 72 00 76 00 65 00 72 00 32 00 53 00
  65 00 72 00 76 00 69 00 63 00 65 00
  0C 00 00 00
  45 00 78 00 65 00 63 00 53 00 51 00 4C 00 50 00 61 00 72 00 61 00 6D 00
  01 00 00 00 00 00 00 00
  01 00 00 00 58 00
  01 02 00 00 00
  01 0A 00 00 00 54 00 50 00 61 00 72 00 61 00 6D 00 44 00 65 00 73 00 63 00
  01 00 00 00 41 00
  01 01 00 00 00 2A
  00
  01)";
