#include "ui/controls.h"
#include "window/driver.h"

#include <gtest/gtest.h>

// Window tests drive the real toolkit; they need its application object.
int main(int argc, char** argv) {
    driver::PreparePlatform();
    TApplication application;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
