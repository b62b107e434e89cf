// AppTheme: everything a view reads from the theme for one brightness: the colour scheme, the
// elevated scheme of floating planes, the type ramp and the shapes and surfaces of components.
#pragma once

#include <QStringList>
#include <optional>

#include "ui/shape/app_input_border.h"
#include "ui/shape/border_side.h"
#include "ui/shape/corner_radii.h"
#include "ui/text/app_text_style.h"
#include "ui/theme/color/scheme.h"

namespace tw::ui {

// Component shapes; every one is a rounded superellipse without a side.
struct ShapeTheme {
  CornerRadii card = CornerRadii::all(16);
  CornerRadii dialog = CornerRadii::all(34);
  CornerRadii bottomSheet = CornerRadii::top();
  CornerRadii snackBar = CornerRadii::all(4);
  CornerRadii tooltip = CornerRadii::all(4);
  color::Argb tooltipColor = 0;
  CornerRadii chip = CornerRadii::all(8);
  CornerRadii popupMenu = CornerRadii::all(16);
  CornerRadii menu = CornerRadii::all(16);
  AppInputBorder inputBorder = AppInputBorder::standard();
  CornerRadii floatingActionButton = CornerRadii::all(16);
  CornerRadii navigationIndicator = CornerRadii::all(kPillRadius);
  CornerRadii progressIndicator = CornerRadii::all(kPillRadius);
  CornerRadii button = CornerRadii::all(kPillRadius);
  bool operator==(const ShapeTheme&) const = default;
};

// Component surfaces: the planes of the level ladder and the focus ring of buttons.
struct SurfaceTheme {
  color::Argb scaffold = 0, divider = 0, card = 0, dialog = 0, popupMenu = 0, menu = 0;
  color::Argb navigationBar = 0, navigationIndicator = 0;
  double navigationIconSize = 24;
  color::Argb navigationIconSelected = 0, navigationIcon = 0;
  color::Argb bottomSheet = 0, bottomSheetModal = 0;
  color::Argb canvas = 0;
  BorderSide filledButtonFocus;  // stands off the shape
  BorderSide buttonFocus;        // text, outlined and icon buttons: inside the edge
  bool operator==(const SurfaceTheme&) const = default;
};

struct AppTheme {
  color::Scheme scheme;
  std::optional<color::Scheme> elevatedScheme;  // dark themes only
  QStringList fontFamilies;                     // the family, then the fallback list
  TextTheme text;
  ShapeTheme shapes;
  SurfaceTheme surfaces;
  bool operator==(const AppTheme&) const = default;
};

// The focus ring: 2 wide in primary, inside the edge or standing off it.
BorderSide focusRingSide(const color::Scheme& scheme, bool standsOff = false);

ShapeTheme withAppShapes(const color::Scheme& scheme);
SurfaceTheme withAppSurfaces(const color::Scheme& scheme);

// The theme of one brightness: shapes, then surfaces, then the type ramp.
AppTheme buildAppTheme(const color::Scheme& scheme, const std::optional<QString>& fontFamily,
                       const QStringList& fallback);
// The theme of floating planes: the elevated scheme where the theme carries one, else the same.
AppTheme elevatedTheme(const AppTheme& theme);

}  // namespace tw::ui
