// MenuStep and MenuLevel: the open sub-menus of a popup menu, resolved from the rows that opened
// them, with the widths each level's card may take.
#pragma once

#include <QList>
#include <QRectF>
#include <optional>
#include <vector>

namespace tw::ui {

class CommonPopupMenuItem;

struct MenuStep {
  int index = 0;       // the row of the level below that opened this one
  double top = 0;      // that row's top in the menu
  double height = 0;   // that row's height
  double width = 160;  // that row's width + 16

  bool operator==(const MenuStep&) const = default;
};

struct MenuLevel {
  QList<CommonPopupMenuItem*> items;
  CommonPopupMenuItem* parent = nullptr;  // none for the first level
  std::optional<MenuStep> step;
  double top = 0;
  double startWidth = 160;
  double minWidth = 160;
  double maxWidth = 280;
};

inline constexpr double kMenuMinWidth = 160;
inline constexpr double kMenuMaxWidth = 280;

// The step for a row at `index`, measured in the menu; without a measured row it stands at the
// top with the smallest width.
MenuStep menuStepFor(int index, std::optional<QRectF> rowInMenu);

// The first level always; then one level per step while the step's row exists and has
// sub-items. Each sub-level is at least 1.12 × its step width and never narrower than the
// level below's minimum.
std::vector<MenuLevel> resolveMenuLevels(const QList<CommonPopupMenuItem*>& items,
                                         const std::vector<MenuStep>& steps);

}  // namespace tw::ui
