/*
 * Turns a row's integer into a page request.
 */
#include "views/shared/page_links.h"

#include <string>

#include "base/common_print.h"
#include "views/shared/view_requests.h"

namespace tw::views {

void PageLinks::open(int page) {
  // Ids equal their row's index in kPageInfos, so this range check covers the cast below.
  if (page < 0 || page >= static_cast<int>(kPageInfos.size())) {
    commonPrint().log("A page link names no page: " + std::to_string(page), LogLevel::warning);
    return;
  }
  container().read(viewRequestsProvider)->open(static_cast<PageId>(page)).ignore();
}

}  // namespace tw::views

#include "moc_page_links.cpp"
