/*
 * Declares the fields of Selectable on a derived control's type, so each control's own declare
 * adds only what is particular to it.
 */
#pragma once
// The declared fields every control shares. Include only from the controls' .cpp files.
#include "platform/core/TypeDecl.hpp"
#include "platform/ui/Selectable.hpp"

namespace vt {

template <class T>
void declareSelectable(TypeDecl<T>& d) {
    // A member named through Selectable gives a pointer to a member of Selectable; the cast makes
    // it one of T, which must derive from it.
    d.field("interactable", static_cast<bool T::*>(&Selectable::interactable));
    d.field("normalColor", static_cast<Color T::*>(&Selectable::normalColor));
    d.field("pressedColor", static_cast<Color T::*>(&Selectable::pressedColor));
    d.field("disabledColor", static_cast<Color T::*>(&Selectable::disabledColor));
    d.field("mainButton", static_cast<bool T::*>(&Selectable::mainButton));
    d.field("backButton", static_cast<bool T::*>(&Selectable::backButton));
    d.field("navigable", static_cast<bool T::*>(&Selectable::navigable));
    d.field("guarded", static_cast<bool T::*>(&Selectable::guarded));
}

}  // namespace vt
