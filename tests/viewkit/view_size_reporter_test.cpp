// ViewSizeReporter: the root's size reaches viewSizeProvider (through ThemeAction) on each resize.
#include <gtest/gtest.h>

#include "models/app/app_state.h"
#include "providers/app/runtime_providers.h"
#include "support/view_fixture.h"

namespace tw {
namespace {

TEST(ViewSizeReporter, EachNewWindowSizeReachesTheViewSizeHolder) {
  // The window starts at 800 by 500, so the first check covers the initial report, made without
  // any resize.
  test::ViewFixture f({}, QSize(800, 500));
  ASSERT_TRUE(
      f.load("import QtQuick\n"
             "import Tarnwick.Ui\n"
             "import Tarnwick.ViewKit\n"
             "Item { ViewSizeReporter { anchors.fill: parent } }\n"));
  // The clock moves one frame so the layout and the report can run before the holder is read.
  f.advance(test::ViewFixture::kFrame);
  EXPECT_EQ(f.container().read(viewSizeProvider), (ViewSize{800, 500}));
  // At 420 wide the derived mobile flag must turn true as well, which shows that dependants see
  // the reported size.
  f.resize(QSize(420, 640));
  f.advance(test::ViewFixture::kFrame);
  EXPECT_EQ(f.container().read(viewSizeProvider), (ViewSize{420, 640}));
  EXPECT_TRUE(f.container().read(isMobileViewProvider)) << "the compact layout follows";
}

}  // namespace
}  // namespace tw
