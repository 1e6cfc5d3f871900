// A fresh world with the service queue in it, and the user data folder in a fresh temporary directory.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/DataPaths.h"
#include "engine/platform/ServiceQueue.h"
#include "tests/support/WorldFixture.h"

namespace test {

class ServicesFixture : public WorldFixture {
  protected:
    ServicesFixture() {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("zorvik-services-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir);
        engine::DataPaths::setDataDir(dir);
        world->system<engine::ServiceQueue>();
    }
    ~ServicesFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path dir;
};

}  // namespace test
