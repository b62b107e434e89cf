/*
 * Chooses the font family for emoji and remembers the answer for the process. emojiFontFamily
 * looks for the bundled family among Qt's fonts and, when it is absent, asks fontconfig through a
 * library loaded at run time. Failures on that path come back as an empty optional, which
 * pickEmojiFamily turns into the bundled name.
 */
#include "ui/text/emoji_font.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>
#include <memory>

namespace tw::ui {

namespace {
// F has to match the C function's real signature, because the cast checks nothing. A name the
// library lacks gives null.
template <class F>
F symbol(void* lib, const char* name) {
  return reinterpret_cast<F>(dlsym(lib, name));
}
}  // namespace

QString pickEmojiFamily(bool bundledInstalled, const std::optional<QString>& colourMatch) {
  if (bundledInstalled || !colourMatch || colourMatch->isEmpty())
    return QString::fromLatin1(kBundledEmojiFamily);
  return *colourMatch;
}

std::optional<QString> fontconfigColourEmojiFamily() {
  // Opened at run time like the family list, so a machine without fontconfig only loses emoji.
  std::unique_ptr<void, int (*)(void*)> lib(dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL),
                                            &dlclose);
  if (!lib) return std::nullopt;
  auto patternCreate = symbol<FcPattern* (*)()>(lib.get(), "FcPatternCreate");
  auto patternDestroy = symbol<void (*)(FcPattern*)>(lib.get(), "FcPatternDestroy");
  auto addString =
      symbol<FcBool (*)(FcPattern*, const char*, const FcChar8*)>(lib.get(), "FcPatternAddString");
  auto addBool = symbol<FcBool (*)(FcPattern*, const char*, FcBool)>(lib.get(), "FcPatternAddBool");
  auto substitute =
      symbol<FcBool (*)(FcConfig*, FcPattern*, FcMatchKind)>(lib.get(), "FcConfigSubstitute");
  auto defaults = symbol<void (*)(FcPattern*)>(lib.get(), "FcDefaultSubstitute");
  auto match = symbol<FcPattern* (*)(FcConfig*, FcPattern*, FcResult*)>(lib.get(), "FcFontMatch");
  auto getString = symbol<FcResult (*)(const FcPattern*, const char*, int, FcChar8**)>(
      lib.get(), "FcPatternGetString");
  auto getBool = symbol<FcResult (*)(const FcPattern*, const char*, int, FcBool*)>(
      lib.get(), "FcPatternGetBool");
  // All the functions are checked before the first call, so an incomplete library ends here with
  // no pattern allocated.
  if (!patternCreate || !patternDestroy || !addString || !addBool || !substitute || !defaults ||
      !match || !getString || !getBool)
    return std::nullopt;

  // The patterns are declared after lib and so destroyed before it, which matters because
  // patternDestroy points into the loaded library.
  std::unique_ptr<FcPattern, void (*)(FcPattern*)> wanted(patternCreate(), patternDestroy);
  if (!wanted) return std::nullopt;
  addString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("emoji"));
  addBool(wanted.get(), FC_COLOR, FcTrue);
  // fontconfig expects both substitutions before a match: first the configuration's rules, then
  // defaults for what is still unset. The null means its current configuration.
  substitute(nullptr, wanted.get(), FcMatchPattern);
  defaults(wanted.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcPattern, void (*)(FcPattern*)> found(match(nullptr, wanted.get(), &result),
                                                         patternDestroy);
  if (!found || result != FcResultMatch) return std::nullopt;
  // Without a colour font installed fontconfig answers with the nearest text font.
  FcBool colour = FcFalse;
  if (getBool(found.get(), FC_COLOR, 0, &colour) != FcResultMatch || !colour) return std::nullopt;
  FcChar8* family = nullptr;
  if (getString(found.get(), FC_FAMILY, 0, &family) != FcResultMatch || !family)
    return std::nullopt;
  // The family string belongs to the found pattern; fromUtf8 copies it, so the name outlives the
  // pattern.
  const QString name = QString::fromUtf8(reinterpret_cast<const char*>(family));
  // fontconfig may know fonts that Qt does not list, and such a name could not be used to draw.
  if (!QFontDatabase::families().contains(name)) return std::nullopt;
  return name;
}

const QString& emojiFontFamily() {
  // The static's initializer runs once, so fonts added later do not change the result.
  static const QString family = [] {
    const bool bundled =
        QFontDatabase::families().contains(QString::fromLatin1(kBundledEmojiFamily));
    // With the bundled family present, fontconfig is never opened.
    return pickEmojiFamily(bundled, bundled ? std::nullopt : fontconfigColourEmojiFamily());
  }();
  return family;
}

}  // namespace tw::ui
