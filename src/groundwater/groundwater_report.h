// The report of a steady groundwater solution: folder + name + ".PRN".
#pragma once

#include <string>
#include <vector>

#include "groundwater/steady_solver.h"

namespace kov {

// Writes the report afresh from the solution's arrays (points and sections 1..n). m is not
// printed. The file service's KovError goes to the caller.
void ST_PRN1(const std::string& folder, const std::string& name, int n, float m, float R, const SteadyArrays& v);

// The mean of D weighted by the section lengths L (sections 1..n-1); mean stays 0 when the
// lengths add up to 0.
void AVE_D(int n, float& mean, const std::vector<float>& L, const std::vector<float>& D);

}  // namespace kov
