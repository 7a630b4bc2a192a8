#pragma once
// Helpers shared by the fuzz targets and the seed writer.

#include "platform/remobjects/TFreeRORemoteService.h"
#include "platform/remobjects/TROTransportChannel.h"

#include "platform/rtl/Types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The day key that the envelope targets and their seeds share (any 40 hexadecimal characters do).
inline constexpr const char* cFuzzKeyText = "5F2C8A0D3B9E47A1C6D8E0F2A4B6C8D0E2F4A6B8";

inline TBytes FuzzBytes(const std::uint8_t* AData, std::size_t ASize)
{
  return TBytes(AData, AData + ASize);
}

inline std::string FuzzText(const std::uint8_t* AData, std::size_t ASize)
{
  return std::string(reinterpret_cast<const char*>(AData), ASize);
}

// A property of the code under test that does not hold: reported and turned into a crash, so that
// libFuzzer keeps the input.
[[noreturn]] void FuzzFailure(const std::string& AWhat);

inline void FuzzCheck(bool ACondition, const char* AWhat)
{
  if (!ACondition)
    FuzzFailure(AWhat);
}

// A remote service as the program builds it (a compressing binary message and a channel with
// AEncryption) whose channel hands every request to AServer in place of an HTTP POST.
std::unique_ptr<TFreeRORemoteService>
NewInProcessService(std::function<TROTransportResponse(const TBytes& ARequest)> AServer,
                    const TROEncryption& AEncryption = {});
