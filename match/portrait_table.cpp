/*
 * Finds the portrait by substring search, so a name with extra text, such as "Hulk2", still gives
 * 2.
 */
#include "match/portrait_table.h"

namespace rs {

int portraitIndex(std::string_view fighterName) {
  for (size_t i = 0; i < kPortraitFragments.size(); ++i)
    if (fighterName.find(kPortraitFragments[i]) != std::string_view::npos)
      return static_cast<int>(i);
  return -1;
}

}  // namespace rs
