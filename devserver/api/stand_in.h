#pragma once

// The stand-in platform as a program that embeds it sees it. The platform lives in a library of
// its own (tindaro-standin), which the program loads only when it starts one: the platform's HTTP
// server brings its TLS libraries with it, and a start without the stand-in should load neither.

#include <string>

namespace tindaro::devserver {

class StandIn {
public:
    virtual ~StandIn() = default;

    /// Plays `faultJson` (the form POST /__dev/faults takes) from the start; throws
    /// std::invalid_argument, saying why, when it is not a fault.
    virtual void addFault(const std::string& faultJson) = 0;
    /// Binds `port` (0: any free one) on loopback and serves on threads of its own; throws when
    /// the port cannot be had.
    virtual void start() = 0;
    /// "http://127.0.0.1:<port>" once started.
    virtual std::string baseUrl() const = 0;
    /// Stops serving; safe at any moment and more than once.
    virtual void stop() = 0;
};

/// The library's one entry point: a new stand-in for `port`, owned by the caller.
using MakeStandIn = StandIn* (*)(int port);
inline constexpr const char* kMakeStandInSymbol = "tindaro_make_stand_in";
/// The library's base name, as QLibrary takes it.
inline constexpr const char* kStandInLibrary = "tindaro-standin";

}  // namespace tindaro::devserver
