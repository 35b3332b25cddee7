/*
 * Answers whether a piece of text is a name the input knows. Key names are looked up by binary
 * search in a constant sorted table, axis names by comparing with two literals. Both checks want
 * the exact spelling, with case and spaces, and neither keeps any state, so they can be called at
 * any time and in any order.
 */
#include "platform/input/KeyNames.hpp"

#include <algorithm>
#include <iterator>

namespace vt {

namespace {
// SDL 2's names of the keys of a keyboard, in byte order for the search. Those with a "#" are
// left out: in an input line it starts a comment, so no script or replay could name them.
constexpr std::string_view kKeys[] = {
    "'", ",", "-", ".", "/", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ";", "=", "A", "AC Back",
    "AC Bookmarks", "AC Forward", "AC Home", "AC Refresh", "AC Search", "AC Stop", "Again", "AltErase", "App1",
    "App2", "Application", "AudioFastForward", "AudioMute", "AudioNext", "AudioPlay", "AudioPrev", "AudioRewind",
    "AudioStop", "B", "Backspace", "BrightnessDown", "BrightnessUp", "C", "Calculator", "Call", "Cancel",
    "CapsLock", "Clear", "Clear / Again", "Computer", "Copy", "CrSel", "CurrencySubUnit", "CurrencyUnit", "Cut",
    "D", "DecimalSeparator", "Delete", "DisplaySwitch", "Down", "E", "Eject", "End", "EndCall", "Escape", "ExSel",
    "Execute", "F", "F1", "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F2", "F20", "F21",
    "F22", "F23", "F24", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "Find", "G", "H", "Help", "Home", "I", "Insert",
    "J", "K", "KBDIllumDown", "KBDIllumToggle", "KBDIllumUp", "Keypad !", "Keypad %", "Keypad &", "Keypad &&",
    "Keypad (", "Keypad )", "Keypad *", "Keypad +", "Keypad +/-", "Keypad ,", "Keypad -", "Keypad .", "Keypad /",
    "Keypad 0", "Keypad 00", "Keypad 000", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6",
    "Keypad 7", "Keypad 8", "Keypad 9", "Keypad :", "Keypad <", "Keypad =", "Keypad = (AS400)", "Keypad >",
    "Keypad @", "Keypad A", "Keypad B", "Keypad Backspace", "Keypad Binary", "Keypad C", "Keypad Clear",
    "Keypad ClearEntry", "Keypad D", "Keypad Decimal", "Keypad E", "Keypad Enter", "Keypad F",
    "Keypad Hexadecimal", "Keypad MemAdd", "Keypad MemClear", "Keypad MemDivide", "Keypad MemMultiply",
    "Keypad MemRecall", "Keypad MemStore", "Keypad MemSubtract", "Keypad Octal", "Keypad Space", "Keypad Tab",
    "Keypad XOR", "Keypad ^", "Keypad {", "Keypad |", "Keypad ||", "Keypad }", "L", "Left", "Left Alt",
    "Left Ctrl", "Left GUI", "Left Shift", "M", "Mail", "MediaSelect", "Menu", "ModeSwitch", "Mute", "N",
    "Numlock", "O", "Oper", "Out", "P", "PageDown", "PageUp", "Paste", "Pause", "Power", "PrintScreen", "Prior",
    "Q", "R", "Return", "Right", "Right Alt", "Right Ctrl", "Right GUI", "Right Shift", "S", "ScrollLock",
    "Select", "Separator", "Sleep", "SoftLeft", "SoftRight", "Space", "Stop", "SysReq", "T", "Tab",
    "ThousandsSeparator", "U", "Undo", "Up", "V", "VolumeDown", "VolumeUp", "W", "WWW", "X", "Y", "Z", "[", "\\",
    "]", "`",
};
}  // namespace

// The search relies on the table being sorted the way string_view compares: byte by byte, a prefix
// before the longer name. So "F1", "F10" and "F19" come before "F2", and a new "F25" would belong
// between "F24" and "F3". An entry out of order still compiles, but it or its neighbours may no
// longer be found.
bool isKeyName(std::string_view name) { return std::binary_search(std::begin(kKeys), std::end(kKeys), name); }

// Axis names are not in the key table, so a caller that accepts both has to ask both functions.
// "horizontal" in lower case is refused.
bool isAxisName(std::string_view name) { return name == "Horizontal" || name == "Vertical"; }

}  // namespace vt
