#pragma once
// Starts the desktop's opener (xdg-open) with the link as its one argument: spawned directly,
// never through a shell, so nothing in the link is ever parsed as a command.
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/services/LinkOpener.hpp"

namespace vt {

class SystemLinkOpener : public LinkOpener {
public:
    // `program` is looked up on PATH unless it holds a '/'.
    explicit SystemLinkOpener(std::string program = "xdg-open");
    ~SystemLinkOpener() override;

    bool open(const std::string& link) override;
    void poll() override;  // reaps openers that have finished
    // Blocks until every started opener has ended (tests, and a tidy quit).
    void waitAll();
    std::size_t running() const { return children_.size(); }

private:
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace vt
