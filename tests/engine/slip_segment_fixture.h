// A straight slip segment for the slicing tests.
#pragma once

#include "engine/slope_model.h"

namespace kov::test {

inline SlipSegment straight(Pt a, Pt b) {
  SlipSegment s;
  s.shape = shape::Straight;
  s.strength_set = 1;
  s.p1 = a, s.p2 = a, s.p3 = b;
  return s;
}

}  // namespace kov::test
