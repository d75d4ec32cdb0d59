// The parameter file of a run.
#include "reports/parameter_file.h"

void WriteParameterFile(const std::string& /*outputBase*/) {
    // not yet simulated
}
