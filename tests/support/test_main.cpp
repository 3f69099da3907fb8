// Entry of the test executables without widgets: no application object, the C number locale.
#include <clocale>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
