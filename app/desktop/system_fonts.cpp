/*
 * Lists the installed font families by opening fontconfig at run time, asking it for the family of
 * each font and cleaning the names for display. loadSystemFontFamilies calls the reader it is
 * given, by default one that does the blocking read on the shared worker pool, and turns a failure
 * into a log line and an empty list. The read itself throws at the first piece it cannot get, and
 * what it had acquired by then is released by its owners.
 */
#include "desktop/system_fonts.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <stdexcept>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "desktop/system_tool.h"
#include "platform/async/worker_pool.h"

namespace tw::desktop {

namespace {
// Each byte goes through unsigned char because tolower is undefined for negative values, which
// UTF-8 bytes give where char is signed.
std::string lowerOf(const std::string& s) {
  std::string out = s;
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// dlsym gives an untyped address, so F must match the C signature exactly; nothing checks it. The
// result is valid only while lib stays open.
template <class F>
F symbol(void* lib, const char* name) {
  void* p = dlsym(lib, name);
  if (!p) throw std::runtime_error(std::string("fontconfig lacks ") + name);
  return reinterpret_cast<F>(p);
}
}  // namespace

std::vector<std::string> sortFontFamilies(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const auto& raw : names) {
    std::string name = trimmed(raw);
    if (name.empty() || name[0] == '.') continue;
    // The insert tells whether the lower-case key is new: from "Arial" and " arial" only "Arial"
    // is kept, in its first spelling.
    if (seen.insert(lowerOf(name)).second) out.push_back(std::move(name));
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return lowerOf(a) < lowerOf(b); });
  return out;
}

std::vector<std::string> readFontconfigFamilies() {
  // Declared first so that it is destroyed last: the deleters below are functions inside this
  // library and must run before dlclose. A null handle never reaches dlclose, since unique_ptr
  // skips its deleter then.
  std::unique_ptr<void, int (*)(void*)> lib(dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL),
                                            &dlclose);
  if (!lib) throw std::runtime_error(std::string("cannot open fontconfig: ") + dlerror());
  auto init = symbol<FcConfig* (*)()>(lib.get(), "FcInitLoadConfigAndFonts");
  auto configDestroy = symbol<void (*)(FcConfig*)>(lib.get(), "FcConfigDestroy");
  auto patternCreate = symbol<FcPattern* (*)()>(lib.get(), "FcPatternCreate");
  auto patternDestroy = symbol<void (*)(FcPattern*)>(lib.get(), "FcPatternDestroy");
  auto objectSetCreate = symbol<FcObjectSet* (*)()>(lib.get(), "FcObjectSetCreate");
  auto objectSetAdd = symbol<FcBool (*)(FcObjectSet*, const char*)>(lib.get(), "FcObjectSetAdd");
  auto objectSetDestroy = symbol<void (*)(FcObjectSet*)>(lib.get(), "FcObjectSetDestroy");
  auto fontList =
      symbol<FcFontSet* (*)(FcConfig*, FcPattern*, FcObjectSet*)>(lib.get(), "FcFontList");
  auto fontSetDestroy = symbol<void (*)(FcFontSet*)>(lib.get(), "FcFontSetDestroy");
  auto getString = symbol<FcResult (*)(const FcPattern*, const char*, int, FcChar8**)>(
      lib.get(), "FcPatternGetString");

  // A private configuration: the process-wide one belongs to Qt on the UI thread.
  std::unique_ptr<FcConfig, void (*)(FcConfig*)> config(init(), configDestroy);
  if (!config) throw std::runtime_error("fontconfig failed to load its configuration");
  // An empty pattern matches every font, and the object set limits each answer to its family
  // property.
  std::unique_ptr<FcPattern, void (*)(FcPattern*)> pattern(patternCreate(), patternDestroy);
  std::unique_ptr<FcObjectSet, void (*)(FcObjectSet*)> objects(objectSetCreate(), objectSetDestroy);
  if (!pattern || !objects || !objectSetAdd(objects.get(), FC_FAMILY))
    throw std::runtime_error("fontconfig out of memory");
  std::unique_ptr<FcFontSet, void (*)(FcFontSet*)> set(
      fontList(config.get(), pattern.get(), objects.get()), fontSetDestroy);
  if (!set) throw std::runtime_error("fontconfig listed no fonts");
  std::vector<std::string> names;
  for (int i = 0; i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    // A font may name its family in several languages; the first is the default one.
    if (getString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
      names.emplace_back(reinterpret_cast<const char*>(family));
  }
  return sortFontFamilies(names);
}

async::Future<std::vector<std::string>> readSystemFontFamiliesOnWorker() {
  return async::WorkerPool::shared().run([] { return readFontconfigFamilies(); });
}

async::Future<std::vector<std::string>> loadSystemFontFamilies(FontFamiliesReader reader) {
  async::Future<std::vector<std::string>> f;
  // A reader can throw before it returns a future, as an empty std::function does. Making that a
  // failed future sends both kinds of failure through the one catchError below.
  try {
    f = reader();
  } catch (...) {
    f = async::makeFailedFuture<std::vector<std::string>>(std::current_exception());
  }
  return f.catchError([](std::exception_ptr e) {
    commonPrint().log("loadSystemFontFamilies: " + compactError(e), LogLevel::warning);
    return std::vector<std::string>{};
  });
}

}  // namespace tw::desktop
