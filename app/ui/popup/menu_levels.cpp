/*
 * Turns the rows that opened sub-menus into a stack of levels with offsets and width limits,
 * cutting the stack at the first step that no longer fits the items.
 */
#include "ui/popup/menu_levels.h"

#include <algorithm>

#include "ui/popup/popup_menu_item.h"

namespace tw::ui {

MenuStep menuStepFor(int index, std::optional<QRectF> rowInMenu) {
  if (!rowInMenu || rowInMenu->isEmpty()) return MenuStep{index, 0, 0, kMenuMinWidth};
  return MenuStep{index, rowInMenu->top(), rowInMenu->height(), rowInMenu->width() + 16};
}

std::vector<MenuLevel> resolveMenuLevels(const QList<CommonPopupMenuItem*>& items,
                                         const std::vector<MenuStep>& steps) {
  std::vector<MenuLevel> levels;
  levels.push_back(
      MenuLevel{items, nullptr, std::nullopt, 0, kMenuMinWidth, kMenuMinWidth, kMenuMaxWidth});
  for (const MenuStep& step : steps) {
    const MenuLevel& below = levels.back();
    if (step.index < 0 || step.index >= below.items.size()) break;
    CommonPopupMenuItem* item = below.items.at(step.index);
    if (!item || !item->hasChildren()) break;
    // A step 200 wide above the first level gives a minimum of 224 and a maximum of 280; at 300
    // both become 336, so the maximum never falls below the minimum.
    const double w = std::max(step.width, below.minWidth);
    levels.push_back(MenuLevel{item->items(), item, step, std::max(step.top - 8, 0.0), w, w * 1.12,
                               std::max(w * 1.12, kMenuMaxWidth)});
  }
  return levels;
}

}  // namespace tw::ui
