#pragma once
// The window pixels an interface element and everything drawn inside it cover. Parts may
// stand out of the element's own rectangle (a title ribbon, a row of tabs); inactive parts and
// parts without an enabled graphic are left out.
#include <optional>

#include "engine/core/Vec.h"

namespace engine {

class Transform;

std::optional<Rect> drawnScreenRect(const Transform& element);
// The smallest rectangle holding both.
Rect united(const Rect& a, const Rect& b);

}  // namespace engine
