// Routines of the file layer that the planted units call, beside a member, a
// routine of an unnamed namespace and a macro of the same look.
// Calls: nothing.
#pragma once
#include <string>
#define FORMAT_TWICE(x) Format(x)
namespace numio {
std::string Format(const char* format, int value);
int Scan();
}  // namespace numio
void Resize(int size);
struct Box {
    void Resize(int size);
};
namespace {
void Hidden();
}
