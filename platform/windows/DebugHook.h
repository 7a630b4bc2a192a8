#pragma once
// The run-time library's debugger-hook byte: not 0 while a debugger is attached. A process is being
// debugged while a tracer (gdb, strace) is attached, which /proc/self/status shows as a TracerPid other
// than 0.

#include <cstdint>
#include <string_view>

// 1 while a tracer is attached to this process, else 0 (also when the status cannot be read). Read
// anew on every call: a debugger may attach or leave at any time.
std::uint8_t DebugHook();

// The TracerPid line of a /proc/<pid>/status text: true when it names a tracer.
bool HasTracer(std::string_view AStatus);
