/*
 * Stateless helpers that put a list of targets into its starting state and write a progress
 * counter; the chain behaviours hold the counts and pass them in.
 */
#include "game/missions/detail/TargetChain.hpp"

#include "platform/core/Behaviour.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/Text.hpp"

namespace game::detail {

void startFirstOnly(const vt::Behaviour& chain, std::string_view field,
                    const std::vector<vt::Handle<vt::Object>>& targets) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (!targets[i]) {
            vt::Log::warning(chain.type().name + " on " + chain.object().path() + ": " + std::string(field) + "[" +
                             std::to_string(i) + "] is empty");
            continue;
        }
        // Goes by position, not by the first filled entry: with entry 0 empty, the rest are still
        // switched off.
        targets[i]->setActive(i == 0);
    }
}

int chainLength(const vt::Behaviour& chain) { return int(chain.transform().childCount()); }

std::string counterText(int reached, int maximum) { return std::to_string(reached) + " / " + std::to_string(maximum); }

// The text handle is optional; without it the counter is simply not drawn.
void showCounter(const vt::Handle<vt::Text>& text, int reached, int maximum) {
    if (text) text->setText(counterText(reached, maximum));
}

}  // namespace game::detail
