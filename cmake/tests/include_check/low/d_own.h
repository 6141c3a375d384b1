// clang-format off
#pragma once
#include <vector>
#include "low/a_angle.h"
#include "./c_relative.h"
