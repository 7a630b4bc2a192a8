#include "platform/remobjects/TROTransportChannel.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/TROEnvelope.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>

namespace {

constexpr std::size_t cReasonLength = 200;

// The first cReasonLength characters (UTF-16 code units) of a body as one line of text.
std::string Reason(const TBytes& ABody)
{
  const std::string_view lBody(reinterpret_cast<const char*>(ABody.data()), ABody.size());
  std::u16string lText = Utf8ToUtf16(Utf16Prefix(lBody, cReasonLength));
  std::replace_if(
      lText.begin(), lText.end(), [](char16_t AUnit) { return AUnit < 0x20 || AUnit == 0x7F; }, u' ');
  const auto lFirst = lText.find_first_not_of(u' ');
  if (lFirst == std::u16string::npos)
    return "empty body";
  return Utf16ToUtf8(std::u16string_view(lText).substr(lFirst, lText.find_last_not_of(u' ') - lFirst + 1));
}

} // namespace

void TROTransportChannel::Dispatch(IROMessage& AMessage)
{
  Load(AMessage, IntDispatch(Seal(AMessage.WriteToBytes()), FAttributes.ContentType));
}

std::string TROTransportChannel::ServerName() const
{
  std::string_view lURL = FTargetURL;
  const auto lScheme = lURL.find("://");
  if (lScheme != std::string_view::npos)
    lURL.remove_prefix(lScheme + 3);
  lURL = lURL.substr(0, lURL.find_first_of("/?#"));
  const auto lUserInfo = lURL.rfind('@');
  if (lUserInfo != std::string_view::npos)
    lURL.remove_prefix(lUserInfo + 1);
  return lURL.empty() ? std::string("(no target URL)") : std::string(lURL);
}

TBytes TROTransportChannel::Seal(TBytes AMessage) const
{
  if (FEncryption.EncryptionMethod == TROEncryptionMethod::tetNone)
    return AMessage;
  // Checked before anything is sent: without a receive key no answer could be opened.
  if (FEncryption.EncryptionSendKey.empty() || FEncryption.EncryptionRecvKey.empty())
    throw EROEncryptionError(std::string("Rijndael encryption is switched on, but the channel has no ") +
                             (FEncryption.EncryptionSendKey.empty() ? "send" : "receive") + " key");
  return TROEnvelope::Seal(AMessage, FEncryption.EncryptionSendKey);
}

TBytes TROTransportChannel::Open(TROTransportResponse& AResponse, const IROMessage& AMessage) const
{
  if (FEncryption.EncryptionMethod == TROEncryptionMethod::tetNone)
    return std::move(AResponse.Body);
  if (AMessage.IsMessage(AResponse.Body))
    throw EROEncryptionError("Server " + ServerName() + " answered HTTP " + std::to_string(AResponse.StatusCode) +
                             " with an unencrypted RemObjects message, though the channel encrypts with Rijndael");
  if (!TROEnvelope::IsEnvelope(AResponse.Body))
    NoMessage(AResponse, AResponse.Body);
  std::optional<TBytes> lMessage = TROEnvelope::Open(AResponse.Body, FEncryption.EncryptionRecvKey);
  if (!lMessage)
    throw EROEncryptionError("The answer of " + ServerName() + " (HTTP " + std::to_string(AResponse.StatusCode) +
                             ") could not be decrypted: a wrong day key or a damaged answer");
  return std::move(*lMessage);
}

void TROTransportChannel::Load(IROMessage& AMessage, TROTransportResponse AResponse) const
{
  if (AResponse.Body.size() > cMaxAnswerSize)
    throw EROTransportError("Server " + ServerName() + " answered HTTP " + std::to_string(AResponse.StatusCode) +
                                " with " + std::to_string(AResponse.Body.size()) +
                                " bytes, more than any RemObjects message takes",
                            AResponse.StatusCode);
  TBytes lMessage = Open(AResponse, AMessage);
  if (!AMessage.IsMessage(lMessage))
    NoMessage(AResponse, lMessage);
  const std::string lWhere = ServerName() + ", HTTP " + std::to_string(AResponse.StatusCode);
  try {
    AMessage.ReadFromBytes(std::move(lMessage));
  } catch (const EROServerException& E) {
    throw EROServerException(E.ServerClassName(), E.ServerMessage(),
                             "Server " + ServerName() + " reported " + E.what());
  } catch (const EROInvalidMessage& E) {
    throw EROInvalidMessage(std::string(E.what()) + " (answer of " + lWhere + ")");
  }
  if (AMessage.MessageKind() != TROMessageKind::mkResponse)
    throw EROInvalidMessage("Malformed RemObjects message: a request where a response belongs (answer of " + lWhere +
                            ")");
  if (AResponse.StatusCode != 200)
    throw EROTransportError("Server " + ServerName() + " answered a RemObjects response with HTTP status " +
                                std::to_string(AResponse.StatusCode),
                            AResponse.StatusCode);
}

void TROTransportChannel::NoMessage(const TROTransportResponse& AResponse, const TBytes& ABody) const
{
  const std::string lType = AResponse.ContentType.empty() ? std::string() : " (" + AResponse.ContentType + ")";
  throw EROTransportError("Server " + ServerName() + " answered HTTP " + std::to_string(AResponse.StatusCode) + lType +
                              " without a RemObjects message: " + Reason(ABody),
                          AResponse.StatusCode);
}
