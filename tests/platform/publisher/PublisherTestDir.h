/*
 * Names a directory after the running test and the process id, so that tests running in parallel
 * processes don't share files. The constructor empties and creates it; the destructor deletes it.
 */
#pragma once
// A fresh directory per test under the system temp dir, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace tp::testing_support {

class PublisherTestDir {
public:
    PublisherTestDir() {
        // This is null outside a running test, so create the object in a test or its fixture.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("tidepush-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        // Parameterised tests have slashes in their names, which would otherwise create nested
        // directories.
        for (char& ch : name)
            if (ch == '/') ch = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~PublisherTestDir() {
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tp::testing_support
