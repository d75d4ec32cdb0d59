// The farm file's class CNexulFarm: what its reader and its writer share.
//
// The reader is in farm_file_reader.cpp, the writer in farm_file_writer.cpp,
// the field list in farm_file_fields.cpp; all of them work from the table of
// the data lines in farm_file_lines.cpp, and read a line as
// farm_file_line_reading.cpp does.
#include "farmdata/farm_file.h"

#include <string>
#include <string_view>
#include <utility>

#include "farmdata/numio.h"

// ---- Construction -----------------------------------------------------------------

CNexulFarm::CNexulFarm() = default;

CNexulFarm::CNexulFarm(std::string fileName) : m_fileName(std::move(fileName)) {}

CNexulFarm::~CNexulFarm() = default;

void CNexulFarm::Close() {
    m_file.reset();
}

std::string_view CNexulFarm::SectionName(int line) {
    if (line == 1) return FarmFileTitle;
    for (const FarmFileSection& section : kFarmFileSections)
        if (section.titleLine == line) return section.title;
    return {};
}

std::string CNexulFarm::LinePlace(int titleLine, int lineInSection) {
    return numio::Format("line %d of %s (line %d of the file)", lineInSection, SectionName(titleLine),
                         titleLine + lineInSection);
}

std::string FarmFileRange::Text() const {
    const std::string from = numio::Format("%g", low);
    if (!high) return lowOpen ? "above " + from : from + " or more";
    const std::string to = numio::Format("%g", *high);
    return lowOpen ? "above " + from + " up to " + to : from + " to " + to;
}
