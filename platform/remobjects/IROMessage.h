#pragma once
// The message as a proxy and a channel see it: one request/response cycle at a time.
//
// A proxy call: Initialize (names and channel), Write each in and var value, Finalize, the channel's
// Dispatch, Read the result and each var and out value, then UnsetAttributes and FreeStream on every
// path. A server does the same from the other side (see TROBinMessage).

#include "platform/remobjects/IROTransportChannel.h"
#include "platform/remobjects/ROTypes.h"
#include "platform/remobjects/ROValueTraits.h"
#include "platform/remobjects/TROSerializer.h"

#include "platform/rtl/Types.h"

#include <memory>
#include <string>

enum class TROMessageKind { mkRequest = 1, mkResponse = 2, mkException = 3 };

class IROMessage {
public:
  virtual ~IROMessage() = default;
  IROMessage() = default;
  IROMessage(const IROMessage&) = delete;
  IROMessage& operator=(const IROMessage&) = delete;

  // Starts a request of operation AMessageName of AInterfaceName: a new stream, and the message's
  // attributes set on ATransportChannel. Whether the library name travels is the format's choice.
  virtual void Initialize(IROTransportChannel& ATransportChannel, const std::string& ALibraryName,
                          const std::string& AInterfaceName, const std::string& AMessageName) = 0;
  // Completes what was written; WriteToBytes then gives the message as it travels.
  virtual void Finalize() = 0;
  virtual TBytes WriteToBytes() const = 0;

  // True when ABytes begin as a message of this format does (whether or not the rest is sound).
  virtual bool IsMessage(const TBytes& ABytes) const = 0;
  // Takes a received message as the stream to read from, after checking its form. An exception
  // message raises the server's error (EROServerException); a malformed one EROInvalidMessage.
  virtual void ReadFromBytes(TBytes AMessage) = 0;
  virtual TROMessageKind MessageKind() const = 0;

  virtual void UnsetAttributes(IROTransportChannel& ATransportChannel) = 0;
  virtual void FreeStream() = 0;

  // A new message of the same class and settings, for proxies that work on a copy.
  virtual std::unique_ptr<IROMessage> Clone() const = 0;
  virtual TROSerializer& Serializer() = 0;

  // One value with the attributes that go with it (paIsDateTime for a TDateTime). The name is the
  // server's name of the value; the binary format does not transmit it.
  template <class T> void Write(const std::string& AName, const T& AValue, TParamAttributes AAttributes = 0)
  {
    TROValueTraits<T>::Write(Serializer(), AName, AValue, AAttributes);
  }
  template <class T> void Read(const std::string& AName, T& AValue, TParamAttributes AAttributes = 0)
  {
    TROValueTraits<T>::Read(Serializer(), AName, AValue, AAttributes);
  }
};
