#pragma once
// The base of service contracts whose proxies the XData client builds (the run-time library's
// IInvokable: an interface with type information). Contracts are held by std::shared_ptr.

class IInvokable {
public:
  virtual ~IInvokable() = default;
};
