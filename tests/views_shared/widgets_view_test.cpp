// The enhanced-mode badge follows the global patch; the chip title shows the expiry chip only
// when it fits.
#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>

#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "support/view_fixture.h"

// Loads two small QML views through the view fixture and reads the properties of items found by
// object name. The plugin is linked statically, so its QML types are there only if the program
// imports it, which this macro does at global scope. One test changes the patch in the container
// and the other the row's width; both settle the view before reading it again, so that the
// bindings have followed.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)
#include "views/view_plugins.h"

namespace tw {
namespace {

using test::ViewFixture;

TEST(WidgetsView, BadgeFollowsTheTunFlag) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  ViewFixture f({}, QSize(300, 100));
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "import Tarnwick.Views.Shared\n"
      "EnhancedModeBadge {}\n");
  ASSERT_TRUE(view);
  QQuickItem* text = f.find("enhancedModeText");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->property("text").toString(), "Normal mode");
  // A copy with one flag changed goes back through the notifier, which leaves the rest of the
  // patch as it was.
  PatchClashConfig patch = f.container().read(patchClashConfigProvider);
  patch.tun.enable = true;
  f.container().notifier(patchClashConfigProvider).setValue(patch);
  f.settle();
  EXPECT_EQ(text->property("text").toString(), "Enhanced mode");
  f.screenshot("enhanced-badge");
}

TEST(WidgetsView, ExpiryChipNeedsRoom) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  ViewFixture f({}, QSize(600, 100));
  // The fixture sizes its view to the window, so the title sits in a row of its own width.
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "import Tarnwick.Views.Shared\n"
      "Item {\n"
      "  ChipTitle {\n"
      "    objectName: 'chipTitle'\n"
      "    width: 80\n"
      "    title: 'Rule provider with a long name'\n"
      "    expireTime: new Date(2001, 0, 2)\n"
      "  }\n"
      "}\n");
  ASSERT_TRUE(view);
  QQuickItem* row = f.find("chipTitle");
  QQuickItem* chip = f.find("expireChip");
  ASSERT_TRUE(row && chip);
  EXPECT_FALSE(chip->isVisible());
  QQuickItem* titleText = f.find("chipTitleText");
  const QString title = titleText->property("text").toString();
  EXPECT_LE(titleText->width(), 80) << "the title is cut to the row";
  // Widening the same row shows that the fit is worked out again on resize and not once at load.
  row->setWidth(560);
  f.settle();
  EXPECT_TRUE(chip->isVisible());
  EXPECT_EQ(titleText->property("text").toString(), title);
  // A JavaScript Date counts months from 0, so new Date(2001, 0, 2) is 2 January.
  EXPECT_EQ(chip->property("dateText").toString(), "2001-01-02");
  EXPECT_LE(titleText->width() + 8 + chip->width(), 560);
}

}  // namespace
}  // namespace tw
