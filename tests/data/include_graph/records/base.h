/*
 * Gives a name's position as a compile-time constant.
 */
#pragma once
/* Returns its argument unchanged: Position(5) is 5. */
constexpr int Position(int name) { return name; }
