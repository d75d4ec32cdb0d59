// The parameter file (output base name + ".PAR"): the farm's input
// parameters in readable form, written once when a run starts, so that a set
// of results can be traced back to its inputs.
//
// Called by: SimulateFarm (WriteParameterFile), EndFailedRunFiles
// (DiscardParameterFile).
// Calls: FormatDate, FormatTimeOfDay, the output-file helpers.
//
// Every value comes from the live farm record, in English units when the
// record's unit byte (farm-file line 5, value 6) is 2. `ParameterTableChoice`
// picks the sections: Feeds (feeds and silos), SoilAndPasture, Herd (herd
// and facilities, with the animal management table on beef farms), Manure;
// its Append entry appends to an existing file. A code that names nothing in a
// section's list is printed as "Undefined (code N)".
#pragma once

#include <string>

#include "farmdata/farmrecord.h"

// The parameter file's name: the first 39 characters of the output base name
// and ".PAR", in the current folder.
std::string ParameterFileName(const std::string& outputBase);

// Opens the parameter file, writes the chosen sections in the order feeds and
// silos, soil and pasture, herd, manure, and closes it. With the parameter
// output off it removes an old file of that name instead. A file that cannot
// be opened, written or deleted is shown with its name and ends the run with
// CUserException (output_file.h).
void WriteParameterFile(const std::string& outputBase);

// With `ParameterOutputEnabled` set: opens the file (after the text of an
// earlier one when the Append entry of `ParameterTableChoice` is 1, else afresh) and
// writes the header (date, time, output title). Otherwise deletes an old parameter file. A file that
// cannot be opened ("Could not open Parameter Output file!") or an old one
// that cannot be deleted is shown with its name and throws CUserException.
void OpenParameterFile(const std::string& outputBase);

// Closes the parameter file if it is open and puts it in place; safe to call
// at any time, and never throws. False, after "Could not write Parameter
// Output file!" with its name, when a write to it or the close failed.
bool CloseParameterFile();

// Closes the parameter file of a run that failed, if it is open, without
// putting it in place.
void DiscardParameterFile();

// The sections, each written only while the file is open.
void WriteFeedParameters(const FarmRecord& farm, const int& unitSystem);
void WriteSoilPastureParameters(const FarmRecord& farm);
void WriteHerdParameters(const FarmRecord& farm);
void WriteManureParameters(const FarmRecord& farm);
