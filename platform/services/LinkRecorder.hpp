#pragma once
// The opener of runs without a desktop (headless plays, tests): every link is kept and logged in
// one line, and nothing is started.
#include <string>
#include <vector>

#include "platform/services/LinkOpener.hpp"

namespace vt {

class LinkRecorder : public LinkOpener {
public:
    bool open(const std::string& link) override;
    const std::vector<std::string>& links() const { return links_; }

private:
    std::vector<std::string> links_;
};

}  // namespace vt
