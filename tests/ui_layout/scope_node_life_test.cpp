#include <gtest/gtest.h>

#include <QQuickItem>
#include <functional>
#include <new>
#include <thread>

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
    // One place for both items, so the later one surely lands at the gone one's address.
    alignas(QQuickItem) unsigned char place[sizeof(QQuickItem)];
    auto* gone = new (place) QQuickItem(&trees.first);
    c.read(gone);
    gone->~QQuickItem();

    auto* later = new (place) QQuickItem(&trees.second);
    EXPECT_EQ(ScopeNode::find(later), nullptr);
    ScopeNode* node = ScopeNode::of(later);
    EXPECT_EQ(node->item(), later);
    EXPECT_EQ(node->parentNode(), ScopeNode::find(&trees.second));
    EXPECT_EQ(node->value(ScopeKey::surfaceLevel).toInt(), 5);
    later->~QQuickItem();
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
