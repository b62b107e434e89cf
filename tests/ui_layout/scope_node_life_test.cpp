#include <gtest/gtest.h>

#include <QQuickItem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "ui/layout/scope_node.h"

namespace tw::ui {
namespace {

// Two trees that tell apart which one a node's values come from.
struct TwoTrees {
  QQuickItem first;
  QQuickItem second;
  TwoTrees() {
    ScopeNode::of(&first)->set(ScopeKey::surfaceLevel, 3);
    ScopeNode::of(&second)->set(ScopeKey::surfaceLevel, 5);
  }
};

// Items under `parent` until one lands at `address`; null when the allocator never gives it back.
QQuickItem* itemAt(const void* address, QQuickItem* parent,
                   std::vector<std::unique_ptr<QQuickItem>>& kept) {
  for (int i = 0; i < 4096; ++i) {
    auto item = std::make_unique<QQuickItem>(parent);
    if (item.get() == address) return kept.emplace_back(std::move(item)).get();
    kept.push_back(std::move(item));
  }
  return nullptr;
}

struct FirstRead {
  const char* name;
  std::function<void(QQuickItem*)> read;
};

TEST(ScopeNodeLifeTest, ALaterItemAtAGoneItemsAddressTakesNothingOfItsNode) {
  const FirstRead cases[] = {
      {"on the item's thread", [](QQuickItem* i) { ScopeNode::of(i); }},
      // A paint on the render thread reads the scopes of an item that has no node yet.
      {"off the item's thread",
       [](QQuickItem* i) { std::thread([i] { ScopeNode::of(i); }).join(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TwoTrees trees;
    auto* gone = new QQuickItem(&trees.first);
    c.read(gone);
    const void* address = gone;
    delete gone;

    std::vector<std::unique_ptr<QQuickItem>> kept;
    QQuickItem* later = itemAt(address, &trees.second, kept);
    if (!later) continue;  // nothing reused the address: nothing can be inherited
    EXPECT_EQ(ScopeNode::find(later), nullptr);
    ScopeNode* node = ScopeNode::of(later);
    EXPECT_EQ(node->item(), later);
    EXPECT_EQ(node->parentNode(), ScopeNode::find(&trees.second));
    EXPECT_EQ(node->value(ScopeKey::surfaceLevel).toInt(), 5);
  }
}

TEST(ScopeNodeLifeTest, AReadOffTheItemsThreadMakesNoNodeAndAnswersFromTheNearestAbove) {
  TwoTrees trees;
  QQuickItem middle(&trees.first);
  QQuickItem leaf(&middle);
  ScopeNode::of(&middle)->set(ScopeKey::textScale, 1.5);
  ScopeNode* answered = nullptr;
  std::thread([&] { answered = ScopeNode::of(&leaf); }).join();

  EXPECT_EQ(ScopeNode::find(&leaf), nullptr);
  ASSERT_EQ(answered, ScopeNode::find(&middle));
  EXPECT_EQ(answered->value(ScopeKey::textScale).toDouble(), 1.5);
  EXPECT_EQ(answered->value(ScopeKey::surfaceLevel).toInt(), 3);

  // Its own node, once made on its thread, is the one answered off it.
  ScopeNode* own = ScopeNode::of(&leaf);
  std::thread([&] { answered = ScopeNode::of(&leaf); }).join();
  EXPECT_EQ(answered, own);
}

}  // namespace
}  // namespace tw::ui
