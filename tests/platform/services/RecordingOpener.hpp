#pragma once
// Stands in for the system opener: keeps every link it was given, starts nothing.
#include <string>
#include <vector>

#include "platform/services/LinkOpener.hpp"

namespace vt::test {

class RecordingOpener : public LinkOpener {
public:
    explicit RecordingOpener(std::vector<std::string>& links) : links_(links) {}
    bool open(const std::string& link) override {
        links_.push_back(link);
        return true;
    }

private:
    std::vector<std::string>& links_;
};

}  // namespace vt::test
