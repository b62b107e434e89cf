// The profile views' old names for the shared file chooser (views/shared/file_picker.h).
#pragma once

#include "views/shared/file_picker.h"

namespace tw::views {

using ProfileFilePicker = FilePicker;
inline const auto& profileFilePickerProvider = filePickerProvider;

}  // namespace tw::views
