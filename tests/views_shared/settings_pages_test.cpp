// The settings kit's port as the views install it: a row's editor and a page's add sheet open by
// their ids with what they work on as the request's model, and with no host for them the log
// says the page is not available.
#include <gtest/gtest.h>

#include "platform/async/virtual_scheduler.h"
#include "support/recording_view_host.h"
#include "viewkit/list_editor.h"
#include "viewkit/settings_page.h"
#include "viewkit/settings_pages_port.h"
#include "views/shared/view_requests.h"

namespace tw {
namespace {

using views::PageId;

TEST(SettingsPages, TheEditorAndTheAddSheetOpenByIdOverWhatTheyWorkOn) {
  async::VirtualScheduler scheduler;
  state::Container c;
  auto port = c.read(viewkit::settingsPagesPortProvider);
  ASSERT_TRUE(port);
  ui::ListEditor editor(&c);
  viewkit::SettingsPage page(&c);
  {
    test::RecordingViewHost host(c);
    port->openEditor(c, editor);
    port->openAddSheet(c, page);
    scheduler.runUntilIdle();
    ASSERT_EQ(host.pages(),
              (std::vector<PageId>{PageId::SettingsEditor, PageId::SettingsAddSheet}));
    EXPECT_EQ(host.shown[0].args.model, &editor);
    EXPECT_EQ(host.shown[1].args.model, &page);
  }
  test::LogLines log;
  port->openEditor(c, editor);
  scheduler.runUntilIdle();
  EXPECT_TRUE(log.has("The settings' list editor is not available in this build"));
}

}  // namespace
}  // namespace tw
