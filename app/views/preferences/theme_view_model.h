// ThemeViewModel: the theme page, a settings page of the page's own rows. Each choice writes its
// one field at once through its holder (an equal record publishes nothing); the colour row's add,
// edit, delete and reset; the text scale row's drag value (nothing written while dragging); the
// schemes of the thumbnails.
#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>

#include "models/app/theme_props.h"
#include "providers/state/theme/theme_providers.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "ui/theme/color_scheme_object.h"
#include "viewkit/settings_page.h"

namespace tw::preferences {

// One swatch of the colour row: the follow-system swatch (key "system") or a listed colour.
struct SwatchRow {
  std::string key;   // "system" or the colour as #AARRGGBB
  std::string fill;  // what the disc shows, #AARRGGBB
  std::string label;
  bool selected = false;
  bool followSystem = false;
  bool lightFill = false;  // a black check mark on it
  bool operator==(const SwatchRow&) const = default;

  static constexpr std::string_view recordName = "SwatchRow";
  template <class Self = SwatchRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("key", &Self::key), field("fill", &Self::fill), field("label", &Self::label),
        field("selected", &Self::selected), field("followSystem", &Self::followSystem),
        field("lightFill", &Self::lightFill));
    return table;
  }
};

// The page's rows stand in the settings kit as its own rows (each of the Part's rows is drawn
// by the page), in the page's order.
class ThemeViewModel : public viewkit::SettingsPage {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int themeMode READ themeMode NOTIFY changed FINAL)  // ThemeMode's order
  Q_PROPERTY(bool pureBlack READ pureBlack NOTIFY changed FINAL)
  Q_PROPERTY(bool floatingBar READ floatingBar NOTIFY changed FINAL)
  Q_PROPERTY(bool fadeTabs READ fadeTabs NOTIFY changed FINAL)
  Q_PROPERTY(int liquidGlass READ liquidGlass NOTIFY changed FINAL)  // LiquidGlassMode's order
  Q_PROPERTY(bool glassOn READ glassOn NOTIFY changed FINAL)
  Q_PROPERTY(int colorStyle READ colorStyle NOTIFY changed FINAL)
  Q_PROPERTY(QStringList colorStyles READ colorStyles NOTIFY changed FINAL)
  // Roles as SwatchRow's fields.
  Q_PROPERTY(QAbstractItemModel* swatches READ swatches CONSTANT FINAL)
  Q_PROPERTY(bool colorsDefault READ colorsDefault NOTIFY changed FINAL)
  Q_PROPERTY(bool canAddColor READ canAddColor NOTIFY changed FINAL)
  Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY changed FINAL)  // "" the default
  Q_PROPERTY(bool textScaleCustom READ textScaleCustom NOTIFY changed FINAL)
  Q_PROPERTY(double textScaleShown READ textScaleShown NOTIFY changed FINAL)
  Q_PROPERTY(QString textScalePercent READ textScalePercent NOTIFY changed FINAL)
  Q_PROPERTY(bool textScaleResettable READ textScaleResettable NOTIFY changed FINAL)
  // The thumbnails' schemes: each brightness in the theme's pure black, dark without and with
  // pure black, and the scheme the page is drawn with.
  Q_PROPERTY(tw::ui::ColorSchemeObject* lightScheme READ lightScheme NOTIFY schemesChanged FINAL)
  Q_PROPERTY(tw::ui::ColorSchemeObject* darkScheme READ darkScheme NOTIFY schemesChanged FINAL)
  Q_PROPERTY(tw::ui::ColorSchemeObject* darkStandardScheme READ darkStandardScheme NOTIFY
                 schemesChanged FINAL)
  Q_PROPERTY(tw::ui::ColorSchemeObject* darkPureBlackScheme READ darkPureBlackScheme NOTIFY
                 schemesChanged FINAL)
  Q_PROPERTY(tw::ui::ColorSchemeObject* pageScheme READ pageScheme NOTIFY schemesChanged FINAL)

 public:
  using SwatchModel = ui::TypedListModel<SwatchRow>;

  explicit ThemeViewModel(QObject* parent = nullptr);
  explicit ThemeViewModel(state::Container* container, QObject* parent = nullptr);
  ~ThemeViewModel() override;

  int themeMode() const { return static_cast<int>(props_.themeMode); }
  bool pureBlack() const { return props_.pureBlack; }
  bool floatingBar() const { return floatingBar_; }
  bool fadeTabs() const { return fadeTabs_; }
  int liquidGlass() const { return static_cast<int>(props_.liquidGlass); }
  bool glassOn() const { return props_.liquidGlass != LiquidGlassMode::none; }
  int colorStyle() const { return static_cast<int>(props_.colorStyle); }
  QStringList colorStyles() const { return colorStyles_; }
  QAbstractItemModel* swatches() { return &swatches_; }
  const SwatchModel& swatchModel() const { return swatches_; }
  bool colorsDefault() const;
  bool canAddColor() const;
  QString fontFamily() const;
  bool textScaleCustom() const { return props_.textScale.enable; }
  double textScaleShown() const;
  QString textScalePercent() const;
  bool textScaleResettable() const;
  ui::ColorSchemeObject* lightScheme() const { return schemes_[0]; }
  ui::ColorSchemeObject* darkScheme() const { return schemes_[1]; }
  ui::ColorSchemeObject* darkStandardScheme() const { return schemes_[2]; }
  ui::ColorSchemeObject* darkPureBlackScheme() const { return schemes_[3]; }
  ui::ColorSchemeObject* pageScheme() const { return schemes_[4]; }

  Q_INVOKABLE void setThemeMode(int mode);
  Q_INVOKABLE void setPureBlack(bool on);
  Q_INVOKABLE void setFloatingBar(bool on);
  Q_INVOKABLE void setFadeTabs(bool fade);
  Q_INVOKABLE void setLiquidGlass(int mode);
  Q_INVOKABLE void setColorStyle(int style);
  // A swatch tapped: "system" follows the system colour.
  Q_INVOKABLE void selectSwatch(const QString& key);
  // The custom colour sheet from the selection (or the accent colour); its colour is added.
  Q_INVOKABLE void addColor();
  Q_INVOKABLE void editSwatch(const QString& key);
  Q_INVOKABLE void deleteSwatch(const QString& key);  // asks first
  Q_INVOKABLE void resetColors();                     // asks first
  Q_INVOKABLE void setTextScaleCustom(bool custom);
  // While dragging: shown, not written.
  Q_INVOKABLE void dragTextScale(double value);
  Q_INVOKABLE void releaseTextScale(double value);
  Q_INVOKABLE void resetTextScale();
  // From the card at `from` (in the window) with corners of `radius` in `color`: on a compact
  // window the page grows out of it.
  Q_INVOKABLE void openFontFamily(const QRectF& from = {}, double radius = 0,
                                  const QColor& color = {});
  // The gap between swatches in a card this wide (swatchLayout).
  Q_INVOKABLE double swatchGap(double width) const;

 signals:
  void changed();
  void schemesChanged();
  // Another tab animation was chosen (not the first value read): the live preview steps on.
  void tabAnimationSwitched();

 private:
  using ThemeChange = std::function<ThemeProps(ThemeProps)>;
  void updateTheme(const ThemeChange& change);
  // Generates the schemes `change` needs on a worker, then writes it (unless a newer change of
  // the colours took its place).
  void writeWhenSchemesReady(state::Container& c, ThemeChange change);
  void rebuildSwatches();
  void setScheme(int slot, const SchemePtr& scheme);
  // The custom colour sheet from `start`; its confirmed colour goes to `done` while this lives.
  void showColorSheet(int64_t start, std::function<void(int64_t)> done);

  ThemeProps props_;
  DynamicColors dynamic_;
  Brightness brightness_ = Brightness::light;
  bool floatingBar_ = true;
  bool fadeTabs_ = false;
  bool fadeKnown_ = false;
  double systemFactor_ = 1;
  std::optional<double> drag_;
  QStringList colorStyles_;
  SwatchModel swatches_{&SwatchRow::key};
  QPointer<ui::ColorSchemeObject> schemes_[5];
  // The scheme each slot showed before, kept while a cross-fade may still paint it.
  QPointer<ui::ColorSchemeObject> retired_[5];
  SchemePtr pageSchemes_[2];
  // The change waiting for its schemes; later changes of the colours fold into it, so the
  // newest choice is the one that lands, and lands once.
  ThemeChange waiting_;
  int waitingGeneration_ = 0;
};

// #AARRGGBB of an ARGB number, and back; none for a text that is no such colour.
std::string colorKey(int64_t argb);
std::optional<int64_t> colorOfKey(const std::string& key);

}  // namespace tw::preferences
