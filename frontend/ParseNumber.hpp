#pragma once
// Numbers typed on the command line or in an input script: the whole text must be the number.
#include <string>

#include "platform/core/Numbers.hpp"

namespace frontend {

template <class T>
bool parseNumber(const std::string& s, T& out) {
    return vt::readWholeNumber(s, out);
}

}  // namespace frontend
