// Bounded copies into the fixed-length text fields of the records.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

// Copies at most N - 1 characters of `text` into `field` and ends it with a
// NUL. Returns false when the text had to be cut.
template <std::size_t N>
bool CopyText(char (&field)[N], std::string_view text) {
    static_assert(N > 0);
    const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    // An empty view may have no storage at all: memcpy must not see its null pointer.
    if (n > 0) std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, N - n);
    return n == text.size();
}

// The text of a fixed-length field: up to its first NUL, never past its end.
template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
    const void* end = std::memchr(field, '\0', N);
    return std::string_view(field, end ? static_cast<const char*>(end) - field : N);
}
