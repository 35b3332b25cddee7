/*
 * Translates a browser's key code into the desktop's name for the key. Codes with a regular form
 * are recognised by length and prefix, the others are looked up in a fixed table.
 */
#include "frontend/PageKeys.hpp"

#include <map>

namespace frontend {

std::string pageKeyName(std::string_view code) {
    // The length test makes code[3] valid and keeps longer codes out: "KeyW" gives "W".
    if (code.size() == 4 && code.substr(0, 3) == "Key") return std::string(1, code[3]);
    if (code.size() == 6 && code.substr(0, 5) == "Digit") return std::string(1, code[5]);
    // The prefix keeps the two sets of digits apart: "Numpad5" gives "Keypad 5", "Digit5" gives
    // "5".
    if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9')
        return "Keypad " + std::string(1, code[6]);
    // Function keys have the same name on both sides, so "F5" and "F12" pass unchanged.
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9')
        return std::string(code);
    // Built once, on the first call that gets this far. The keys are views of string literals,
    // which last for the whole run, and a lookup needs no copy of code.
    static const std::map<std::string_view, const char*> named = {
        {"ArrowLeft", "Left"},          {"ArrowRight", "Right"},       {"ArrowUp", "Up"},
        {"ArrowDown", "Down"},          {"Space", "Space"},            {"ShiftLeft", "Left Shift"},
        {"ShiftRight", "Right Shift"},  {"Enter", "Return"},           {"NumpadEnter", "Keypad Enter"},
        {"Escape", "Escape"},           {"Backspace", "Backspace"},    {"Tab", "Tab"},
        {"ControlLeft", "Left Ctrl"},   {"ControlRight", "Right Ctrl"}, {"AltLeft", "Left Alt"},
        {"AltRight", "Right Alt"},      {"MetaLeft", "Left GUI"},      {"MetaRight", "Right GUI"},
        {"CapsLock", "CapsLock"},       {"Insert", "Insert"},          {"Delete", "Delete"},
        {"Home", "Home"},               {"End", "End"},                {"PageUp", "PageUp"},
        {"PageDown", "PageDown"},       {"Minus", "-"},                {"Equal", "="},
        {"BracketLeft", "["},           {"BracketRight", "]"},         {"Backslash", "\\"},
        {"Semicolon", ";"},             {"Quote", "'"},                {"Comma", ","},
        {"Period", "."},                {"Slash", "/"},                {"Backquote", "`"},
        {"NumpadAdd", "Keypad +"},      {"NumpadSubtract", "Keypad -"}, {"NumpadMultiply", "Keypad *"},
        {"NumpadDivide", "Keypad /"},   {"NumpadDecimal", "Keypad ."},
    };
    auto it = named.find(code);
    return it == named.end() ? std::string() : std::string(it->second);
}

}  // namespace frontend
