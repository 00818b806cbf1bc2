#include "localization/CurrentLanguage.h"

#include <utility>

namespace clipmara::CurrentLanguage {

namespace {

// Written on the interface thread only, like every lookup that reads it.
Value current;

}  // namespace

const Value& get()
{
    return current;
}

Value set(Value value)
{
    return std::exchange(current, value);
}

}  // namespace clipmara::CurrentLanguage
