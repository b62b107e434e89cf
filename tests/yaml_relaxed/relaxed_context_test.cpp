// The relaxed reader over the editor's own editing contexts, converted from their schema
// trees: the quick edits of the DNS section and of one proxy group.

#include <gtest/gtest.h>

#include "models/editor/relaxed_editor_context.h"
#include "yaml/relaxed_yaml.h"
#include "yaml/yaml_reader.h"

namespace tw {
namespace {

// Takes the editor's schemas as relaxed contexts and runs loose text through them. The DNS case
// goes the whole way through readRelaxed, so loadYaml first has to fail on the text as written and
// then read the rewrite. The other cases call relaxYaml directly, with no parse before it, or look
// at the schema nodes themselves.
TEST(RelaxedEditorContext, ADnsSectionWithFullWidthColonsReadsAfterItsRepair) {
  const std::string text =
      "DNS\xef\xbc\x9a\n"
      "enable\xef\xbc\x9atrue\n"
      "\tenhanced-mode:fake-ip\n"
      "Nameserver: 223.5.5.5\xef\xbc\x8c 119.29.29.29\n";
  const auto read = readRelaxed(text, relaxedContextFor(EditorSchema::dns),
                                [](std::string_view t) { return loadYaml(t); });
  ASSERT_TRUE(read.rewrite);
  EXPECT_EQ(read.rewrite->text,
            "enable: true\nenhanced-mode: fake-ip\nnameserver:\n  - 223.5.5.5\n"
            "  - 119.29.29.29\n");
  EXPECT_FALSE(read.rewrite->listOfMaps);
  EXPECT_EQ(read.value.find("enable")->scalarText(), "true");
}

TEST(RelaxedEditorContext, AProxyGroupKnowsTheKeysOfEveryGroupType) {
  const RelaxedContext group = relaxedContextFor(EditorSchema::proxyGroup);
  ASSERT_NE(group.schema, nullptr);
  EXPECT_TRUE(group.wrapperKey.empty());
  for (const char* key : {"name", "type", "proxies", "url", "interval", "strategy"})
    EXPECT_NE(group.schema->findKey(key), nullptr) << key;
  const auto rewrite = relaxYaml("Name：auto\ntype: url-test\nproxies: a，b\n", group);
  ASSERT_TRUE(rewrite);
  EXPECT_EQ(rewrite->text, "name: auto\ntype: url-test\nproxies:\n  - a\n  - b\n");
}

// The glued dash in "-a" is a mistake the relaxer repairs under a mapping, so the empty result
// here comes from the context and not from a text with nothing to mend.
TEST(RelaxedEditorContext, ContextsThatAreListsNeverRewrite) {
  EXPECT_FALSE(relaxYaml("-a\n- b", relaxedContextFor(EditorSchema::rules)));
  EXPECT_FALSE(relaxYaml("-a\n- b", relaxedContextFor(EditorSchema::shareLinks)));
}

TEST(RelaxedEditorContext, ConvertsEachNodeOnce) {
  EXPECT_EQ(relaxedContextFor(EditorSchema::dns).schema,
            relaxedContextFor(EditorSchema::dns).schema);
  // The DNS node reached through the root is the same object as the DNS context's own, compared by
  // address.
  EXPECT_EQ(relaxedContextFor(EditorSchema::config).schema->findKey("dns")->second,
            relaxedContextFor(EditorSchema::dns).schema);
}

}  // namespace
}  // namespace tw
