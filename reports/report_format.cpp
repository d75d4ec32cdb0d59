// Formatted output through the C runtime's printf: the one checked helper.
// Called by: the table writer, the chart data file, the report writers.
// Calls: vsnprintf, fwrite, fflush, FileReplacement::NoteFailedWrite.
#include "reports/report_format.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "farmdata/file_replacement.h"

namespace {

void AppendFormatted(std::string& out, const char* format, std::va_list args) {
    std::va_list measure;
    va_copy(measure, args);
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, measure);
    va_end(measure);
    if (n < 0) return;  // an encoding error: nothing can be written
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.append(small, static_cast<std::size_t>(n));
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(n) + 1);
    std::vsnprintf(out.data() + start, static_cast<std::size_t>(n) + 1, format, args);
    out.resize(start + static_cast<std::size_t>(n));
}

}  // namespace

std::string FormatText(const char* format, ...) {
    std::string out;
    std::va_list args;
    va_start(args, format);
    AppendFormatted(out, format, args);
    va_end(args);
    return out;
}

void AppendText(std::string& out, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    AppendFormatted(out, format, args);
    va_end(args);
}

bool PutText(std::FILE* file, std::string_view text) {
    if (file == nullptr) return false;
    if (text.empty()) return true;
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // A write that fails drops what it could not write, also when it is
    // the flush of earlier text and this text still finds room in the
    // stream's buffer; its reason is kept for the message when the file is
    // closed.
    if (std::ferror(file)) FileReplacement::NoteFailedWrite(file, errno);
    return written;
}

bool FlushText(std::FILE* file) {
    if (file == nullptr) return false;
    errno = 0;
    if (std::fflush(file) == 0) return true;
    FileReplacement::NoteFailedWrite(file, errno);
    return false;
}

bool PrintTo(std::FILE* file, const char* format, ...) {
    std::string out;
    std::va_list args;
    va_start(args, format);
    AppendFormatted(out, format, args);
    va_end(args);
    return PutText(file, out);
}

bool IsSingleDoubleFormat(std::string_view format) {
    if (format.find('\0') != std::string_view::npos) return false;  // the C runtime would stop there
    int conversions = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (++i >= format.size()) return false;
        if (format[i] == '%') continue;
        while (i < format.size() && std::strchr("-+ #0", format[i]) != nullptr) ++i;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
        }
        if (i >= format.size() || std::strchr("fFeEgGaA", format[i]) == nullptr) return false;
        ++conversions;
    }
    return conversions == 1;
}
