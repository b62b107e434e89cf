// Whether a text is a web address (http, https or ftp with a host), for the form kit's URL
// fields. The app's own reader (base/web_uri.h) follows the same rule; a test holds the two
// together.
#pragma once

#include <QString>

namespace tw::ui {

// A text that does not parse is tried again with every "@" of its user information (between
// "://" and the last "@" before the first "/", "?" or "#") escaped as "%40".
bool isWebAddress(const QString& text);

}  // namespace tw::ui
