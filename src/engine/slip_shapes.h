// Slip shape lists: a case's segments as the chain of vertices the slip coordinate page
// edits, back again, and the slip surface sampled as a polyline for drawing.
#pragma once

#include <vector>

#include "engine/slope_model.h"

namespace kov {

// Vertex numbers of a case's segments: index[k] for segment k = 1..count (entry 0 unused),
// each segment adding 2 for a three-point arc and 1 otherwise; total = last index + 1.
struct VertexIndex {
  std::vector<int> index;
  int total = 1;
};
VertexIndex KEIJO_COUNT(const std::vector<SlipSegment>& segments);

// A vertex chain V(0..) as VX/VY tables hold it: entry i is V(i); V(1) is the first point.
// Its size covers every vertex the segments name (a front arc names the vertex after its
// end, a rear or three-point arc first segment names V(0)).
using VertexChain = std::vector<Pt>;
int chain_size(const VertexIndex& vi);

// Chain -> segment points; a straight segment's P2 becomes (0, 0). Other codes untouched.
void KEIJO_VERT(const VertexIndex& vi, const VertexChain& chain, std::vector<SlipSegment>& segments);
// Segment points -> chain, segment after segment (at a shared vertex the later one stands).
VertexChain KEIJO_VERT2(const VertexIndex& vi, const std::vector<SlipSegment>& segments);

inline constexpr std::size_t kMaxSlipSamples = 5000;

// Samples at every metre from each segment's start and one at its end; an arc whose
// circle cannot be formed, or lies on the upper half, is drawn as its chord. Clears the
// text screen and sets colour 7 when done. At most kMaxSlipSamples samples.
std::vector<Pt> KEIJO_G(const std::vector<SlipSegment>& segments);

}  // namespace kov
