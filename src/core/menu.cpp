// Finding the menu item a key chooses.
#include "core/menu.h"

#include "platform/conversions.h"

namespace recordia {

const MenuItem* find_menu_item(std::span<const MenuItem> items, const std::string& key) {
  const std::string upper = upper_case(key);
  if (upper.size() != 1 || upper[0] == '\0') return nullptr;
  for (const MenuItem& item : items)
    if (item.digit == upper[0] || item.letter == upper[0]) return &item;
  return nullptr;
}

}  // namespace recordia
