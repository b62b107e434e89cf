// TW_VALUE_HOLDER: declares a holder class whose build yields a fixed initial value.
#pragma once

#include "platform/state/notifier.h"

// Class `Name` over Notifier<Type>; `initial` is an expression of Type.
#define TW_VALUE_HOLDER(Name, Type, initial)                   \
  class Name : public ::tw::state::Notifier<Type> {            \
   public:                                                     \
    Type build(::tw::state::Ref&) override { return initial; } \
  }
