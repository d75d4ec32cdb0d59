#include "farmdata/text.h"

#include <gtest/gtest.h>

namespace {

TEST(BoundedText, CopiesWithinTheFieldAndReportsACut) {
    char field[8];
    std::memset(field, 'x', sizeof field);
    EXPECT_TRUE(CopyText(field, "abc"));
    EXPECT_EQ(FieldText(field), "abc");
    EXPECT_EQ(field[7], '\0');

    EXPECT_FALSE(CopyText(field, "abcdefghijk"));
    EXPECT_EQ(FieldText(field), "abcdefg");

    char full[4] = {'a', 'b', 'c', 'd'};  // no NUL: never read past the end
    EXPECT_EQ(FieldText(full), "abcd");

    // An empty view without storage (a missing line) clears the field.
    EXPECT_TRUE(CopyText(field, std::string_view()));
    EXPECT_EQ(FieldText(field), "");
}

}  // namespace
