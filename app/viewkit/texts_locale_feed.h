// The toolkit's Texts singleton reads the app's catalogs and follows the locale the app's state
// container has loaded.
#pragma once

namespace tw::ui {

// Installs the text source every Texts made after this call reads: the catalog texts by key
// and loadedLocaleProvider of the container in globalState() at the time the Texts is made.
// Calling it again changes nothing.
void feedTextsFromGlobalState();

}  // namespace tw::ui
