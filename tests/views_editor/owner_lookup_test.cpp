// The attached `model` lookups: the nearest item above whose `model` is of the looked-for type
// wins, a model of another type is passed over, and the lookup follows the item as it moves.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>
#include <memory>

#include "views/editor/editor_page_view_model.h"
#include "views/editor/find_panel_view_model.h"

namespace tw::test {
namespace {

using views::EditorPageAttached;
using views::FindPanelAttached;
using views::FindPanelViewModel;

// An item showing `model` as its `model` property, as the page and the bar do.
std::unique_ptr<QQuickItem> holder(QObject* model, QQuickItem* parent = nullptr) {
  auto item = std::make_unique<QQuickItem>(parent);
  item->setProperty("model", QVariant::fromValue(model));
  return item;
}

TEST(OwnerLookupTest, FindsTheNearestModelOfItsOwnType) {
  FindPanelViewModel outer, inner;
  QObject other;
  auto top = holder(&outer);
  auto middle = holder(&inner, top.get());
  auto foreign = holder(&other, middle.get());
  QQuickItem leaf(foreign.get());

  FindPanelAttached panel(&leaf);
  EXPECT_EQ(panel.panelModel(), &inner);
  // No item above shows an editor page's model: a find bar's is not one.
  EditorPageAttached page(&leaf);
  EXPECT_EQ(page.pageModel(), nullptr);
}

TEST(OwnerLookupTest, FollowsTheItemAsItMoves) {
  FindPanelViewModel first, second;
  auto a = holder(&first);
  auto b = holder(&second);
  QQuickItem leaf;  // made before it has a parent, as a Loader's item is
  FindPanelAttached panel(&leaf);
  QSignalSpy changed(&panel, &views::OwnerLookup::modelChanged);
  EXPECT_EQ(panel.panelModel(), nullptr);

  leaf.setParentItem(a.get());
  EXPECT_EQ(panel.panelModel(), &first);
  leaf.setParentItem(b.get());
  EXPECT_EQ(panel.panelModel(), &second);
  leaf.setParentItem(nullptr);
  EXPECT_EQ(panel.panelModel(), nullptr);
  EXPECT_EQ(changed.count(), 3);
}

TEST(OwnerLookupTest, AModelThatGoesAwayReadsAsNone) {
  auto model = std::make_unique<FindPanelViewModel>();
  auto top = holder(model.get());
  QQuickItem leaf(top.get());
  FindPanelAttached panel(&leaf);
  ASSERT_EQ(panel.panelModel(), model.get());
  model.reset();
  EXPECT_EQ(panel.panelModel(), nullptr);
}

}  // namespace
}  // namespace tw::test
