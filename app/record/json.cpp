/*
 * Provides the one compiled copy of the JSON type's members that units including json.h link to.
 */
#include "record/json.h"

template class nlohmann::basic_json<nlohmann::ordered_map>;
