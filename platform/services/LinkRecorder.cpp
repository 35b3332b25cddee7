/*
 * Stores the link before logging it, and answers true for any link.
 */
#include "platform/services/LinkRecorder.hpp"

#include "platform/core/Log.hpp"

namespace vt {

bool LinkRecorder::open(const std::string& link) {
    links_.push_back(link);
    Log::info("open link: recorded, not opened: " + link);
    return true;
}

}  // namespace vt
