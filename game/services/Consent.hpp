#pragma once
// What the player allows beyond play: recording analytics events and showing ads. The choice is
// stored (keys::ConsentAnalytics, keys::ConsentAds); a run may be given one for itself instead
// (the command line), which leaves the stored one as it is. Until there is a choice nothing is
// recorded, no ad shows, and the main menu opens on the consent screen.
#include <optional>

#include "platform/core/Service.hpp"

namespace vt {
class World;
}

namespace game {

class Consent : public vt::Service {
public:
    struct Choice {
        bool analytics = false;
        bool ads = false;
        bool operator==(const Choice&) const = default;
    };

    // Applies what is stored at once.
    explicit Consent(vt::World& world);

    // This run's choice in place of the stored one, which is neither read nor written for it.
    void setForRun(Choice choice);
    // The choice in force; empty while the player has not made one.
    std::optional<Choice> current() const;
    // The player's choice: stored, and in force from now on (over one given for the run).
    void choose(Choice choice);

private:
    void apply();

    vt::World& world_;
    std::optional<Choice> forRun_;
};

}  // namespace game
