// The parameter file (output base name + ".PAR"): the farm's input
// parameters in readable form, written once when a run starts, so that a set
// of results can be traced back to its inputs.
//
// Called by: SimulateFarm (WriteParameterFile).
// Calls: FormatDate, FormatTimeOfDay, platform::ShowMessage.
//
// Every value comes from the live farm record, in English units when the
// record's unit byte (farm-file line 5, value 6) is 2. `ParameterTableChoice`
// picks the sections: 1 feeds and silos, 2 soil and pasture, 3 herd and
// facilities (with the animal management table on beef farms), 4 manure;
// entry 5 appends to an existing file. A code that names nothing in a
// section's list is printed as "Undefined (code N)".
#pragma once

#include <string>

#include "farmdata/farmrecord.h"

// The parameter file's name: the first 39 characters of the output base name
// and ".PAR", in the current folder.
std::string ParameterFileName(const std::string& outputBase);

// Opens the parameter file, writes the chosen sections in the order feeds and
// silos, soil and pasture, herd, manure, and closes it. With the parameter
// output off it removes an old file of that name instead.
void WriteParameterFile(const std::string& outputBase);

// With `ParameterOutputEnabled` set: opens the file ("a+" when
// `ParameterTableChoice` entry 5 is 1, else "w+") and writes the header (date,
// time, output title); a file that cannot be opened is reported ("Could not
// open Parameter Output file!") and the run goes on without it. Otherwise
// deletes an old parameter file.
void OpenParameterFile(const std::string& outputBase);

// Closes the parameter file if it is open; safe to call at any time.
void CloseParameterFile();

// The sections, each written only while the file is open.
void WriteFeedParameters(const FarmRecord& farm, const int& unitSystem);
void WriteSoilPastureParameters(const FarmRecord& farm);
void WriteHerdParameters(const FarmRecord& farm);
void WriteManureParameters(const FarmRecord& farm);
