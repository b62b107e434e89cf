// C face of the script area: the function id of profile-script evaluation.
#pragma once

enum {
  QUOR_FN_EVALUATE_SCRIPT = 24,  // async: script text, config JSON text -> JSON text | error text
};

#define QUOR_API_SCRIPT_SIGNATURES "24:evaluateScript:async(text,text)->text|text;"
