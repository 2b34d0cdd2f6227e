// Stepping through a carousel of hero models: the index after or before the shown one, wrapping
// at both ends, and showing exactly one model of the list.
#pragma once

#include <vector>

#include "platform/core/handle.h"

namespace rs::carousel {

// The index after `index` in a list of `count`, or 0 after the last.
int next(int index, int count);
// The index before `index`, or the last one when `index` is 0 or less.
int previous(int index, int count);
// Shows list[index] (when there is one).
void show(const std::vector<ObjectRef>& list, int index);
// Hides every object of the list.
void hideAll(const std::vector<ObjectRef>& list);
// The object at `index`, or nullptr when the index is outside the list.
Object* at(const std::vector<ObjectRef>& list, int index);

}  // namespace rs::carousel
