// BackupFileDialog: the backup page's own file dialog, where the desktop's file-chooser portal
// cannot choose (the shared page dialog, under the name the backup page knows it by).
#pragma once

#include <QtQml/qqmlregistration.h>

#include "views/shared/page_file_dialog.h"

namespace tw::backup {

class BackupFileDialog : public views::PageFileDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the backup page's view model makes it")

 public:
  using PageFileDialog::PageFileDialog;
};

}  // namespace tw::backup
