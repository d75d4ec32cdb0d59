// The parameter file (output base name + ".PAR"): the chosen farm parameters,
// written when a run starts.
//
// Called by: SimulateFarm.
#pragma once

#include <string>

// Writes the parameter file of the run when the parameter output is on, else
// removes an old file of that name.
void WriteParameterFile(const std::string& outputBase);
