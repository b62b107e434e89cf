// The toolkit's Texts singleton follows the locale the app's state container has loaded.
#pragma once

namespace tw::ui {

// Installs the feed every Texts made after this call listens to: loadedLocaleProvider of the
// container in globalState() at the time the Texts is made. Calling it again changes nothing.
void feedTextsFromGlobalState();

}  // namespace tw::ui
