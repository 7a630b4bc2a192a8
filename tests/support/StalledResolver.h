#pragma once
// Name resolution that never answers, for tests of the bound on a host name lookup. A child process
// gets mount and network namespaces of its own; there /etc/resolv.conf names 127.0.0.1, where a UDP
// socket takes every query and answers none. A lookup that is waited for takes the resolver's whole
// patience (timeout:10 attempts:3, 30 s). No query leaves the child's own loopback.

#include <functional>
#include <optional>
#include <string>

// Runs AProbe in that child and returns the text it returned; std::nullopt when this machine cannot make
// the namespaces (not root, not permitted, no /etc/resolv.conf to cover). Raises std::runtime_error when
// the child cannot be set up or AProbe raises.
std::optional<std::string> RunWithStalledResolver(const std::function<std::string()>& AProbe);
