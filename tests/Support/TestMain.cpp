#include "ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Every test program runs in a scratch folder of its own (ScratchFolder.h), made before the first test.
int main(int argc, char** argv) {
    ScratchFolder scratch;
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
