// Installed<T> for the App's services: the template lives with the async layer, whose worker pool
// is one of the services a run owns.
#pragma once

#include "platform/async/installed.h"
