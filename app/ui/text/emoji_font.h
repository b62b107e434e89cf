// The emoji font: the family emoji runs are drawn in, found once per process.
#pragma once

#include <QString>
#include <optional>

namespace tw::ui {

inline constexpr char kBundledEmojiFamily[] = "Twemoji";

// The bundled family when it is installed, else the colour family fontconfig picks for "emoji",
// else the bundled name (Qt's own fallback then draws what it can).
QString pickEmojiFamily(bool bundledInstalled, const std::optional<QString>& colourMatch);

// The colour font fontconfig resolves the generic "emoji" family to, if Qt knows that family.
std::optional<QString> fontconfigColourEmojiFamily();

// pickEmojiFamily over the installed fonts, resolved on first use (on the UI thread: fontconfig's
// current configuration is the one Qt loaded there).
const QString& emojiFontFamily();

}  // namespace tw::ui
