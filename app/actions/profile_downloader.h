// The profile downloader over the one download client (the core's mixed port, the user agent).
#pragma once

#include "desktop/request.h"
#include "models/app/profile_update.h"

namespace tw {

// Downloads as bytes with the headers the road reads; the client must outlive the result.
ProfileDownloader requestProfileDownloader(desktop::Request& request);

}  // namespace tw
