// Texts, the QML localization singleton: catalog texts as properties and invokables whose
// bindings follow a change of language.
#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>

#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "support/view_fixture.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw {
namespace {

TEST(Texts, BindingsFollowTheLoadedLocale) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  test::ViewFixture f;
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "Item {\n"
      "  property string plain: Texts.copy\n"
      "  property string withArgument: Texts.currentLocale, Texts.clearDataFailed(\"disk full\")\n"
      "}\n");
  ASSERT_TRUE(view);
  EXPECT_EQ(view->property("plain").toString(), "Copy");
  EXPECT_EQ(view->property("withArgument").toString(), "Couldn't clear the data: disk full");

  AppLocalizations::load(l10n::Locale{"fr", "", ""});
  EXPECT_EQ(view->property("plain").toString(), "Copy") << "nothing moves before the publish";
  f.container().notifier(loadedLocaleProvider).setValue(std::string("fr"));
  f.settle();
  EXPECT_EQ(view->property("plain").toString(), "Copier");
  // French sets a narrow no-break space before the colon: compare the ends.
  const QString french = view->property("withArgument").toString();
  EXPECT_TRUE(french.startsWith("Impossible")) << french.toStdString();
  EXPECT_TRUE(french.endsWith(": disk full")) << french.toStdString();
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

}  // namespace
}  // namespace tw
