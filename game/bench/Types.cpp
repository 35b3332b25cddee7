/*
 * Asks each benchmark type for its staticType to have it registered.
 */
#include "bench/BenchSpinner.hpp"
#include "bench/TriggerCounter.hpp"

namespace game {
void registerBenchTypes() {
    (void)BenchSpinner::staticType();
    (void)TriggerCounter::staticType();
}
}  // namespace game
