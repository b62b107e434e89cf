// CustomColorPreviews: the custom colour sheet's light and dark miniatures, seeded with the
// candidate colour in the theme's colour style and pure black, and the bar and glass they show.
#pragma once

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "models/app/theme_props.h"
#include "ui/palette/color_holder.h"
#include "ui/theme/color_scheme_object.h"
#include "viewkit/view_model.h"

namespace tw::preferences {

class CustomColorPreviews : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::ui::ColorHolder* holder READ holder WRITE setHolder NOTIFY holderChanged FINAL)
  Q_PROPERTY(tw::ui::ColorSchemeObject* light READ light NOTIFY changed FINAL)
  Q_PROPERTY(tw::ui::ColorSchemeObject* dark READ dark NOTIFY changed FINAL)
  Q_PROPERTY(bool floating READ floating NOTIFY changed FINAL)
  Q_PROPERTY(bool glass READ glass NOTIFY changed FINAL)

 public:
  explicit CustomColorPreviews(QObject* parent = nullptr);
  explicit CustomColorPreviews(state::Container* container, QObject* parent = nullptr);

  ui::ColorHolder* holder() const { return holder_; }
  void setHolder(ui::ColorHolder* holder);
  ui::ColorSchemeObject* light() const { return light_; }
  ui::ColorSchemeObject* dark() const { return dark_; }
  bool floating() const { return floating_; }
  bool glass() const { return glass_; }

 signals:
  void holderChanged();
  void changed();

 private:
  void rebuild();

  QPointer<ui::ColorHolder> holder_;
  QPointer<ui::ColorSchemeObject> light_, dark_;
  ColorStyle style_ = ColorStyle::vivid;
  bool pureBlack_ = false;
  bool floating_ = true;
  bool glass_ = false;
};

}  // namespace tw::preferences
