/*
 * Steps an index round a list and switches its models; show leaves the others as they are, so call
 * hideAll first.
 */
#include "frontend/carousel.h"

#include "platform/core/object.h"

namespace rs::carousel {

int next(int index, int count) {
  return index >= count - 1 ? 0 : index + 1;
}

int previous(int index, int count) {
  // With a count of 0 this gives -1, which at() turns into nullptr.
  return index <= 0 ? count - 1 : index - 1;
}

Object* at(const std::vector<ObjectRef>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

void show(const std::vector<ObjectRef>& list, int index) {
  if (Object* o = at(list, index)) o->setActive(true);
}

void hideAll(const std::vector<ObjectRef>& list) {
  for (const ObjectRef& ref : list)
    if (Object* o = ref.get()) o->setActive(false);
}

}  // namespace rs::carousel
