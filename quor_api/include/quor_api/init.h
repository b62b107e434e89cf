// C face of the library's own initialisation: the function id the App awaits last in its start-up.
#pragma once

enum {
  QUOR_FN_INIT_APP = 29,  // async: nothing -> nothing
};

#define QUOR_API_INIT_SIGNATURES "29:initApp:async()->unit;"
