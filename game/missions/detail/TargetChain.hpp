#pragma once
// What the route, the photo chain and the object chain share: a list of targets of which only the
// first starts live, and a counter of those reached out of the chain object's direct children.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.hpp"

namespace vt {
class Behaviour;
class Object;
class Text;
}  // namespace vt

namespace game::detail {

// Switches the first target on and the others off; an empty entry gets one line naming the
// chain's field and is passed over.
void startFirstOnly(const vt::Behaviour& chain, std::string_view field,
                    const std::vector<vt::Handle<vt::Object>>& targets);

// The maximum is the child count, whatever the list holds.
int chainLength(const vt::Behaviour& chain);

// "reached / maximum", as the counter shows it.
std::string counterText(int reached, int maximum);
void showCounter(const vt::Handle<vt::Text>& text, int reached, int maximum);

}  // namespace game::detail
