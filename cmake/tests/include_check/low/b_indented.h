// clang-format off
#pragma once
#if 1
  #  include "high/h.h"
#endif
