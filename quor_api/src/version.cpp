/*
 * Reports the constant 1 as version, through an unmangled C symbol.
 */
#include "quor_api/quor_api.h"

extern "C" int quor_api_version(void) { return 1; }
