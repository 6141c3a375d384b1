// Arrivals: a running count of what reached the client from outside its own steady run (input, a server answer,
// a window opened), so that a measurement can tell a steady frame from one in which something new came in.
#pragma once
#include <cstdint>

namespace engine::Arrivals {

/// Counts one arrival; cheap, and never allocates.
void Note();
/// Arrivals since the program started.
uint64_t Count();

} // namespace engine::Arrivals
