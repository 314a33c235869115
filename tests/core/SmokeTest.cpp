/*
 * Proves only that the test target compiles against the framework header and runs one test that
 * always passes.
 */
#include <gtest/gtest.h>
#include <JuceHeader.h>
TEST (Smoke, Builds) { EXPECT_TRUE (true); }
