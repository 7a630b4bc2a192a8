#pragma once
// A proxy that hands the credentials it receives back to the client: it asks for Basic credentials,
// and refuses the request that brings them with a 407 whose reason holds the request's header lines,
// Proxy-Authorization included. No error text of a stack may show them.

#include "tests/support/ScriptedPeer.h"

enum class TEcho {
  Head,            // "You sent: <the request's head on one line>"
  PasswordAndHead, // "Password <password> refused; you sent: <the head>", the password decoded from the token
};

// The peer script: a request (or CONNECT) without Proxy-Authorization gets a 407 asking for Basic on
// a connection kept open; one with it gets the echoing 407.
TScriptedPeer::TScript EchoingProxyScript(TEcho AEcho = TEcho::Head);
