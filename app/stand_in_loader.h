#pragma once

#include "stand_in.h"

#include <memory>

namespace tindaro::app {

/// A new stand-in platform for `port` from the stand-in library, which is loaded on the first
/// call and stays loaded. The library lies beside the runner in a build folder, and in the
/// runner's library folder once installed. Throws std::runtime_error, saying where it looked,
/// when it cannot be loaded.
std::unique_ptr<devserver::StandIn> loadStandIn(int port);

}  // namespace tindaro::app
