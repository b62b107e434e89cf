/*
 * Mirrors the theme settings, the system's dynamic colours, the page brightness and the language
 * into the theme page's properties, and turns the user's choices back into writes. A choice on the
 * theme record is a function from record to record handed to updateTheme, which either writes it
 * at once or parks it in waiting_ until the colour schemes it needs exist. The written record
 * comes back through the watch set up in the constructor, the one place where props_ is assigned.
 * The navigation bar and tab animation choices belong to the app settings and skip that path. A
 * dragged text scale lives in drag_ alone until it is released.
 */
#include "views/preferences/theme_view_model.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "l10n/enum_labels.h"
#include "providers/app/appearance_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/state/theme/theme_providers.h"
#include "ui/palette/palette_colors.h"
#include "ui/theme/color/color_extensions.h"
#include "viewkit/seeded_scheme_generator.h"
#include "views/preferences/text_scale_steps.h"
#include "views/preferences/theme_colors.h"
#include "views/shared/view_requests.h"

namespace tw::preferences {

namespace {

// Can't clash with a colour's key, since those start with '#'.
const char* const kSystemKey = "system";

// Slots 0 to 3 are the fixed thumbnails and ignore `page`; any other slot takes the brightness
// given. The last field is left empty in slots 0 and 1 so that the theme's own pure black setting
// applies, while slots 2 and 3 force it off and on.
GenColorSchemeArgs schemeArgs(int slot, Brightness page) {
  switch (slot) {
    case 0:
      return {Brightness::light, std::nullopt, std::nullopt};
    case 1:
      return {Brightness::dark, std::nullopt, std::nullopt};
    case 2:
      return {Brightness::dark, std::nullopt, false};
    case 3:
      return {Brightness::dark, std::nullopt, true};
    default:
      return {page, std::nullopt, std::nullopt};
  }
}

// The fields whose change can call for new colour schemes. A record that differs only elsewhere,
// such as in its theme mode or text scale, gives false and need not queue behind a waiting colour
// change.
bool schemeInputsDiffer(const ThemeProps& a, const ThemeProps& b) {
  return a.primaryColor != b.primaryColor || a.colorStyle != b.colorStyle ||
         a.pureBlack != b.pureBlack;
}

}  // namespace

// Keeps the low 32 bits, so a sign-extended number gives the same key as its unsigned form: -1
// becomes "#FFFFFFFF". The text takes nine characters and a terminator, which the buffer holds.
std::string colorKey(int64_t argb) {
  char buffer[12];
  std::snprintf(buffer, sizeof buffer, "#%08X", static_cast<unsigned>(argb & 0xFFFFFFFFu));
  return buffer;
}

// "#FF0000FF" gives 4278190335, a positive number with the alpha in its top byte. "system" fails
// the length check and gives none, which is how the edit and delete calls leave the follow-system
// swatch alone.
std::optional<int64_t> colorOfKey(const std::string& key) {
  if (key.size() != 9 || key[0] != '#') return std::nullopt;
  bool ok = false;
  const uint value = QString::fromStdString(key.substr(1)).toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  return static_cast<int64_t>(value);
}

ThemeViewModel::ThemeViewModel(QObject* parent) : ThemeViewModel(nullptr, parent) {}

ThemeViewModel::~ThemeViewModel() {
  // A choice still waiting for its schemes when the page goes is the user's all the same: it
  // lands now, and the holders make what is missing (the worker's result, late, is only cached).
  if (!waiting_) return;
  // With no live container left there is nowhere to write, and the waiting choice is dropped.
  if (state::Container* c = liveContainer()) c->notifier(themeSettingProvider).update(waiting_);
}

ThemeViewModel::ThemeViewModel(state::Container* c, QObject* parent) : SettingsPage(c, parent) {
  // The rows in the page's order; the sidebar's blur is a macOS row and absent here.
  section("");
  custom("livePreview", "theme");
  custom("themeMode", "themeMode");
  custom("pureBlack", "pureBlackMode");
  custom("primaryColor", "themeColor");
  custom("navigationBar", "navigationBarStyle");
  custom("tabAnimation", "tabAnimation");
  custom("liquidGlass", "liquidGlass");
  custom("fontFamily", "fontFamily");
  custom("textScale", "textScale");
  finish();
  // An equal record returns early and leaves a drag in progress untouched. A real change clears
  // the drag value, so the page shows the stored scale again.
  watch(themeSettingProvider, [this](const ThemeProps& p) {
    if (p == props_) return;
    props_ = p;
    drag_.reset();
    rebuildSwatches();
    emit changed();
  });
  select(
      appSettingProvider, [](const AppSettingProps& p) { return p.floatingNavigationBar; },
      [this](bool on) { assign(floatingBar_, on, &ThemeViewModel::changed); });
  select(
      appSettingProvider,
      [](const AppSettingProps& p) { return p.tabAnimation == TabAnimation::fade; },
      [this](bool fade) {
        // Read before fadeKnown_ is set. fadeTabs_ starts as false, so a stored fade setting would
        // otherwise look like a switch when its first value arrives.
        const bool first = !fadeKnown_;
        fadeKnown_ = true;
        if (assign(fadeTabs_, fade, &ThemeViewModel::changed) && !first)
          emit tabAnimationSwitched();
      });
  watch(dynamicColorProvider, [this](const DynamicColors& d) {
    dynamic_ = d;
    rebuildSwatches();
  });
  watch(systemTextScaleProvider,
        [this](double factor) { assign(systemFactor_, factor, &ThemeViewModel::changed); });
  // The brightness passed here has no effect, as slots 0 to 3 choose their own.
  for (int slot = 0; slot < 4; ++slot)
    watch(genColorSchemeProvider(schemeArgs(slot, Brightness::light)),
          [this, slot](const SchemePtr& s) { setScheme(slot, s); });
  // The page's own scheme: that of the brightness shown.
  for (Brightness b : {Brightness::light, Brightness::dark})
    watch(genColorSchemeProvider(schemeArgs(4, b)), [this, b](const SchemePtr& s) {
      // Both brightnesses are kept, whichever is shown, so that a later switch finds its scheme
      // here instead of waiting for another notification.
      pageSchemes_[b == Brightness::dark ? 1 : 0] = s;
      if (b == brightness_) setScheme(4, s);
    });
  watch(currentBrightnessProvider, [this](Brightness b) {
    // Set before the two calls below: rebuildSwatches picks the light or dark seed by it. If the
    // other scheme has not arrived yet, setScheme ignores the null and the old one stays.
    brightness_ = b;
    rebuildSwatches();
    setScheme(4, pageSchemes_[b == Brightness::dark ? 1 : 0]);
  });
  // The style labels and the follow-system label are the texts that depend on the language, so
  // both are rebuilt. Without localizations the style list becomes empty.
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) {
    const auto l10n = currentAppLocalizations();
    QStringList styles;
    if (l10n)
      for (ColorStyle s : Enum<ColorStyle>::values()) styles << label(s, *l10n);
    colorStyles_ = styles;
    rebuildSwatches();
    emit changed();
  });
}

// Replaces the slot's object only when the roles or the darkness differ, so an equal scheme causes
// no repaint. A null scheme keeps what is shown.
void ThemeViewModel::setScheme(int slot, const SchemePtr& scheme) {
  if (!scheme) return;
  const ui::color::Scheme& roles = ui::schemeOf(*scheme);
  if (schemes_[slot] && schemes_[slot]->scheme().roles == roles.roles &&
      schemes_[slot]->scheme().dark == roles.dark)
    return;
  // The object retired last time goes now, and the one just replaced takes its place, so a slot
  // holds at most the current scheme and its predecessor. Both are children of this view model and
  // end with it.
  if (retired_[slot]) retired_[slot]->deleteLater();
  retired_[slot] = schemes_[slot];
  schemes_[slot] = new ui::ColorSchemeObject(roles, this);
  emit schemesChanged();
}

// Builds the whole row anew: the follow-system swatch first, then the listed colours in their
// order. A list of A, B, A gives system, A, B.
void ThemeViewModel::rebuildSwatches() {
  const auto l10n = currentAppLocalizations();
  // The seed for the brightness shown wins; without one the accent colour stands in.
  const std::optional<uint32_t> seed =
      brightness_ == Brightness::dark ? dynamic_.darkSeed : dynamic_.lightSeed;
  const uint32_t system = seed.value_or(dynamic_.accentColor);
  std::vector<SwatchRow> rows;
  rows.push_back({kSystemKey, colorKey(system), l10n ? l10n->followSystem().toStdString() : "",
                  !props_.primaryColor, true, ui::palette::isLight(system)});
  for (int64_t c : props_.primaryColors) {
    const std::string key = colorKey(c);
    // One swatch per colour (a stored list may repeat one): the keys must be unique.
    if (std::any_of(rows.begin(), rows.end(), [&](const SwatchRow& r) { return r.key == key; }))
      continue;
    const auto argb = static_cast<ui::color::Argb>(c);
    rows.push_back({key, key, ui::color::hex(argb), props_.primaryColor == c, false,
                    ui::palette::isLight(argb)});
  }
  swatches_.set(std::move(rows));
}

bool ThemeViewModel::colorsDefault() const { return isDefaultColors(props_); }
bool ThemeViewModel::canAddColor() const { return preferences::canAddColor(props_); }

QString ThemeViewModel::fontFamily() const {
  return props_.fontFamily ? QString::fromStdString(*props_.fontFamily) : QString();
}

double ThemeViewModel::textScaleShown() const {
  return shownTextScale(drag_, props_.textScale, systemFactor_);
}
QString ThemeViewModel::textScalePercent() const {
  return QString::fromStdString(percentText(textScaleShown()));
}
// With the custom scale off there is nothing to reset, even if a scale other than 1.0 is still
// stored.
bool ThemeViewModel::textScaleResettable() const {
  return props_.textScale.enable && props_.textScale.scale != 1.0;
}

// `change` may run several times, here on trial records and later on the real one, so it must
// depend on its argument alone and have no side effects. Suppose A is stored, B is waiting and the
// user picks A again: `next` equals `now`, but applying the change to the waited record turns B
// into A, so it is queued and A wins. A theme mode change lands at once and survives, because the
// waiting function later runs on the record as it then is.
void ThemeViewModel::updateTheme(const ThemeChange& change) {
  whenBound([this, change](state::Container& c) {
    const ThemeProps& now = c.read(themeSettingProvider);
    const ThemeProps next = change(now);
    if (waiting_) {
      // A change of the colours goes after the one waiting (also one back to the colours shown
      // now, which changes nothing now but would be undone when the waiting one lands); any
      // other lands now.
      const ThemeProps waited = waiting_(now);
      if (schemeInputsDiffer(now, next) || schemeInputsDiffer(waited, change(waited))) {
        // Copies the waiting function and runs it before the new change, so the newer choice has
        // the last word on a field both set.
        writeWhenSchemesReady(c, [earlier = waiting_, change](ThemeProps p) {
          return change(earlier(std::move(p)));
        });
        return;
      }
    } else if (!missingColorSchemes(next, c.read(dynamicColorProvider)).empty()) {
      writeWhenSchemesReady(c, change);
      return;
    }
    c.notifier(themeSettingProvider).update(change);
  });
}

// Replaces whatever is waiting, so a caller that wants to keep the earlier change must have folded
// it into `change` first.
void ThemeViewModel::writeWhenSchemesReady(state::Container& c, ThemeChange change) {
  async::Future<void> ready = prepareColorSchemes(
      c.read(colorSchemeGeneratorProvider),
      missingColorSchemes(change(c.read(themeSettingProvider)), c.read(dynamicColorProvider)));
  if (!ready.isValid()) {
    // No run owns a pool (a model test): the holders generate what is missing themselves.
    waiting_ = nullptr;
    // Makes the callback of any earlier preparation stale, so it can't write after this one.
    ++waitingGeneration_;
    c.notifier(themeSettingProvider).update(change);
    return;
  }
  waiting_ = std::move(change);
  // If preparation 1 is running when a second change comes, the counter moves to 2. Callback 1
  // then sees 1 against 2 and returns, and callback 2 writes the folded change once.
  const int generation = ++waitingGeneration_;
  QPointer<ThemeViewModel> self(this);
  ready.onDone([self, generation](const async::Future<void>& done) {
    done.ignore();  // on a failure the holders generate what is missing themselves
    if (!self || generation != self->waitingGeneration_) return;
    // Taken out and cleared before the write, so the destructor can't write it a second time and a
    // new change no longer finds anything waiting.
    const ThemeChange write = std::move(self->waiting_);
    self->waiting_ = nullptr;
    self->whenBound(
        [write](state::Container& c) { c.notifier(themeSettingProvider).update(write); });
  });
}

// The mode arrives as a plain int and the cast checks nothing, so a number out of range is dropped
// first.
void ThemeViewModel::setThemeMode(int mode) {
  if (mode < 0 || mode > 2) return;
  updateTheme([mode](ThemeProps p) {
    p.themeMode = static_cast<ThemeMode>(mode);
    return p;
  });
}
void ThemeViewModel::setPureBlack(bool on) {
  updateTheme([on](ThemeProps p) {
    p.pureBlack = on;
    return p;
  });
}
void ThemeViewModel::setLiquidGlass(int mode) {
  if (mode < 0 || mode > 2) return;
  updateTheme([mode](ThemeProps p) {
    p.liquidGlass = static_cast<LiquidGlassMode>(mode);
    return p;
  });
}
// The style feeds the colour schemes, so this write may wait for them, unlike the theme mode's.
void ThemeViewModel::setColorStyle(int style) {
  if (style < 0 || style > 3) return;
  updateTheme([style](ThemeProps p) {
    p.colorStyle = static_cast<ColorStyle>(style);
    return p;
  });
}
// Goes straight to the app settings, as no colour scheme depends on it. floatingBar_ follows
// through the constructor's select.
void ThemeViewModel::setFloatingBar(bool on) {
  whenBound([on](state::Container& c) {
    c.notifier(appSettingProvider).update([on](AppSettingProps p) {
      p.floatingNavigationBar = on;
      return p;
    });
  });
}
void ThemeViewModel::setFadeTabs(bool fade) {
  whenBound([fade](state::Container& c) {
    c.notifier(appSettingProvider).update([fade](AppSettingProps p) {
      p.tabAnimation = fade ? TabAnimation::fade : TabAnimation::slide;
      return p;
    });
  });
}

// An unreadable key must return here: passed on as an empty colour, it would select the system
// colour.
void ThemeViewModel::selectSwatch(const QString& key) {
  std::optional<int64_t> color;
  if (key != QLatin1String(kSystemKey)) {
    color = colorOfKey(key.toStdString());
    if (!color) return;
  }
  updateTheme([color](ThemeProps p) { return preferences::selectColor(std::move(p), color); });
}

// `done` runs only after the check on `self`, which is why callers may capture a plain `this` in
// it.
void ThemeViewModel::showColorSheet(int64_t start, std::function<void(int64_t)> done) {
  views::ViewArgs args;
  // The starting colour as "#AARRGGBB", which the sheet's colour reads as it is.
  args.key = QColor::fromRgba(static_cast<QRgb>(start)).name(QColor::HexArgb);
  QPointer<ThemeViewModel> self(this);
  container()
      .read(views::viewRequestsProvider)
      ->open(views::PageId::CustomColor, std::move(args))
      .then([self, done = std::move(done)](const views::ViewResult& result) {
        // Only a confirmation, and only while the page is still there.
        if (self && result && result->color) done(static_cast<int64_t>(result->color->rgba()));
      })
      .ignore();
}

void ThemeViewModel::addColor() {
  if (!canAddColor()) return;
  // When the system is followed there is no selected colour, and the sheet starts from the accent
  // colour.
  const int64_t start = props_.primaryColor.value_or(dynamic_.accentColor);
  showColorSheet(start, [this](int64_t c) {
    updateTheme([c](ThemeProps p) { return preferences::addColor(std::move(p), c); });
  });
}

void ThemeViewModel::editSwatch(const QString& key) {
  const auto from = colorOfKey(key.toStdString());
  if (!from) return;
  // The old colour is captured by value, so the edit still names the right one if the swatches are
  // rebuilt while the sheet is open.
  showColorSheet(*from, [this, a = *from](int64_t b) {
    updateTheme([a, b](ThemeProps p) { return preferences::editColor(std::move(p), a, b); });
  });
}

// Holds the colour, not the row, while the dialog is open. Without localizations there is no
// question to ask, and nothing is deleted.
void ThemeViewModel::deleteSwatch(const QString& key) {
  const auto color = colorOfKey(key.toStdString());
  const auto l10n = currentAppLocalizations();
  if (!color || !l10n) return;
  QPointer<ThemeViewModel> self(this);
  dialogs()
      ->ask({l10n->tip(), l10n->deleteTip(l10n->color()), l10n->delete_(), true})
      .then([self, c = *color](bool yes) {
        if (!self || !yes) return;
        self->updateTheme([c](ThemeProps p) { return preferences::deleteColor(std::move(p), c); });
      })
      .ignore();
}

void ThemeViewModel::resetColors() {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return;
  QPointer<ThemeViewModel> self(this);
  dialogs()
      ->ask({l10n->tip(), l10n->resetTip(), l10n->reset(), true})
      .then([self](bool yes) {
        // The page may have closed while the dialog was open, so `self` is checked along with the
        // answer.
        if (!self || !yes) return;
        self->updateTheme([](ThemeProps p) { return preferences::resetColors(std::move(p)); });
      })
      .ignore();
}

void ThemeViewModel::setTextScaleCustom(bool custom) {
  drag_.reset();
  // Emitted here because a write that leaves the record equal publishes nothing, and the dropped
  // drag value would stay on screen.
  emit changed();
  updateTheme([custom](ThemeProps p) {
    p.textScale.enable = custom;
    return p;
  });
}

// Moves within one step snap to the same value and emit nothing.
void ThemeViewModel::dragTextScale(double value) {
  const double v = snappedTextScale(value);
  if (drag_ == v) return;
  drag_ = v;
  emit changed();
}

// Writes the snapped scale but leaves `enable` as it is. Releasing on the stored value changes no
// record, so the signal above the write is what ends the drag on screen.
void ThemeViewModel::releaseTextScale(double value) {
  drag_.reset();
  emit changed();
  const double v = snappedTextScale(value);
  updateTheme([v](ThemeProps p) {
    p.textScale.scale = v;
    return p;
  });
}

// The custom scale stays switched on at 1.0, which makes textScaleResettable false.
void ThemeViewModel::resetTextScale() {
  drag_.reset();
  emit changed();
  updateTheme([](ThemeProps p) {
    p.textScale.scale = 1.0;
    return p;
  });
}

double ThemeViewModel::swatchGap(double width) const { return swatchLayout(width).gap; }

void ThemeViewModel::openFontFamily(const QRectF& from, double radius, const QColor& color) {
  views::ViewArgs args;
  // An empty rectangle leaves the source unset, so the page opens without a card to grow from. An
  // invalid colour is passed on as none.
  if (!from.isEmpty()) {
    args.source = views::ViewArgs::Source{
        .rect = from,
        .radius = radius,
        .color = color.isValid() ? std::optional<QColor>(color) : std::nullopt};
  }
  container().read(views::viewRequestsProvider)->open(views::PageId::FontFamily, args).ignore();
}

}  // namespace tw::preferences

#include "moc_theme_view_model.cpp"
