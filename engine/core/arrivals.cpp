// Arrivals: the process-wide counter behind arrivals.h (main thread only, like everything it counts).
#include "engine/core/arrivals.h"

namespace engine::Arrivals {
namespace {
uint64_t g_count = 0;
} // namespace

void Note() {
    ++g_count;
}

uint64_t Count() {
    return g_count;
}

} // namespace engine::Arrivals
