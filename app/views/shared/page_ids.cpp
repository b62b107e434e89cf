/*
 * Finds a label's page by scanning the page table; the first match wins.
 */
#include "views/shared/page_ids.h"

namespace tw::views {

std::optional<PageId> pageOfTab(PageLabel label) {
  for (const PageInfo& info : kPageInfos)
    if (info.tab == label) return info.id;
  return std::nullopt;
}

}  // namespace tw::views

#include "moc_page_ids.cpp"
