#pragma once
// Decoding of HTTP response bodies by their Content-Encoding: gzip and deflate (zlib-wrapped, or raw
// as some servers send it); identity passes unchanged.

#include "platform/rtl/Types.h"

#include <cstddef>
#include <functional>
#include <string>

// How a text of the peer enters an error text: cut short, and with what must stay hidden hidden first.
using TShowPeerText = std::function<std::string(const std::string&)>;

// ABody decoded by every coding that AContentEncoding lists, last applied first. Raises ESynapseError
// (Content) for a coding it does not know, more than 5 codings, a damaged or incomplete stream, data
// after the stream's end (for gzip: after its last member), and a result larger than ALimit bytes. An
// empty body stays empty whatever the header says. The error for a coding it does not know shows the
// header through AShow.
TBytes DecodeContent(const std::string& AContentEncoding, TBytes ABody, std::size_t ALimit, const TShowPeerText& AShow);
