#pragma once

#include "core/logger.h"

#include <utility>

namespace tindaro {

/// Writes a debug line whose text costs something to build (a description of an answer, a
/// number made text): `makeText` runs only when the line is written, so a build without the
/// module log, or a run with the debug level off, builds nothing.
template <typename MakeText>
void debugText(MakeText&& makeText) {
    if constexpr (Logger::enabled()) {
        if (lcTindaro().isDebugEnabled()) {
            logger().debug(std::forward<MakeText>(makeText)());
        }
    }
}

}  // namespace tindaro
