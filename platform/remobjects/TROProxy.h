#pragma once
// The base of the service proxies: a proxy turns each call of an interface operation into one
// request and one answer over a message and a transport channel that it refers to but does not own
// (the remote service that it was cast from owns them and must outlive it). A service proxy is the
// client-side object that implements a remote service interface, not an HTTP proxy: that one is a
// TProxyDesc (RTL/RTL.Classes.Proxy.h), which the channels and the XData engine are given.
//
// A proxy operation is one exchange: the operation, then its parameters in declaration order, each
// in, out or var with its name as the server spells it; the result type (and its attributes) as
// template arguments:
//
//   bool TMyService_Proxy::Hello(const std::string& AName, TDateTime ASince, std::string& AError)
//   {
//     return Exchange<bool>({"MyLibrary", "Hello"}, In("AName", AName), In("ASince", ASince, paIsDateTime),
//                           Out("AError", AError));
//   }
//
// Out strings are emptied and object variables set to none before the request; the in and var
// values are written in order; after the dispatch "Result" is read first, then the var and out
// values in order. Whatever fails propagates after the message has been cleaned up.

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/IROMessage.h"
#include "platform/remobjects/IROTransportChannel.h"
#include "platform/remobjects/ROParams.h"
#include "platform/remobjects/ROProxyRegistry.h"

#include <memory>
#include <string>
#include <type_traits>

class TROProxy {
public:
  // AInterfaceName: a name of the proxy's own for its requests; empty (as for every proxy made by a
  // cast) to name the service by GetInterfaceName.
  TROProxy(IROMessage& AMessage, IROTransportChannel& ATransportChannel, bool ACloneMessage = false,
           std::string AInterfaceName = {});
  virtual ~TROProxy() = default;
  TROProxy(const TROProxy&) = delete;
  TROProxy& operator=(const TROProxy&) = delete;

  // The interface name that requests carry.
  std::string InterfaceName() const;
  IROMessage& Message() const { return FMessage; }
  IROTransportChannel& TransportChannel() const { return FTransportChannel; }
  bool CloneMessage() const { return FCloneMessage; }

protected:
  // The service name of the proxy class; each proxy class answers its own.
  virtual std::string GetInterfaceName() const = 0;

  template <class T> static TROIn<T> In(const char* AName, const T& AValue, TParamAttributes AAttributes = 0)
  {
    return {AName, AValue, AAttributes};
  }
  template <class T> static TROOut<T> Out(const char* AName, T& AValue, TParamAttributes AAttributes = 0)
  {
    return {AName, AValue, AAttributes};
  }
  template <class T> static TROVar<T> Var(const char* AName, T& AValue, TParamAttributes AAttributes = 0)
  {
    return {AName, AValue, AAttributes};
  }

  // One request and its answer; TResult void for an operation without a result.
  template <class TResult = void, TParamAttributes AResultAttributes = 0, class... TParams>
  TResult Exchange(const TROOperation& AOperation, const TParams&... AParams) const
  {
    (AParams.Reset(), ...);
    TCall lCall(*this, AOperation.LibraryName, AOperation.MessageName);
    (AParams.Write(lCall.Message()), ...);
    lCall.Dispatch();
    return lCall.ReadAnswer([&] {
      if constexpr (std::is_void_v<TResult>) {
        (AParams.Read(lCall.Message()), ...);
      } else {
        TResult lResult{};
        lCall.Message().Read("Result", lResult, AResultAttributes);
        (AParams.Read(lCall.Message()), ...);
        return lResult;
      }
    });
  }

  // One operation's use of the message: prepared as a request when made; on every path out, the
  // message's attributes are unset and its stream freed.
  class TCall {
  public:
    TCall(const TROProxy& AProxy, const std::string& ALibraryName, const std::string& AMessageName);
    ~TCall();
    TCall(const TCall&) = delete;
    TCall& operator=(const TCall&) = delete;

    IROMessage& Message() const { return *FMessage; }
    // Finalises the request, sends it and receives the answer into the message.
    void Dispatch();
    // Runs the reads of the answer: a malformed value names the answer's origin, as the channel's errors
    // about the message's header do.
    template <class TRead> auto ReadAnswer(TRead ARead) const -> decltype(ARead())
    {
      try {
        return ARead();
      } catch (const EROInvalidMessage& E) {
        const std::string& lOrigin = FTransportChannel.Attributes().AnswerOrigin;
        if (lOrigin.empty())
          throw;
        throw EROInvalidMessage(std::string(E.what()) + " (answer of " + lOrigin + ")");
      }
    }

  private:
    std::unique_ptr<IROMessage> FClone;
    IROMessage* FMessage;
    IROTransportChannel& FTransportChannel;
  };

private:
  IROMessage& FMessage;
  IROTransportChannel& FTransportChannel;
  bool FCloneMessage;
  std::string FInterfaceName;
};

// The creation function of a proxy class reference for the proxy class T.
template <class T>
std::shared_ptr<TROProxy> CreateROProxy(IROMessage& AMessage, IROTransportChannel& ATransportChannel,
                                        bool ACloneMessage)
{
  return std::make_shared<T>(AMessage, ATransportChannel, ACloneMessage);
}
