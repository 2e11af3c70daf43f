#pragma once

#include "characters/CharacterRecords.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace quorvel::test {

// A throw-away game folder with character files written by the test.
class CharacterFolder {
public:
    // Unique per test and process: tests run in parallel, also those of other builds.
    explicit CharacterFolder(const std::string& name) : root_(uniqueFolder(name)) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "character");
    }
    ~CharacterFolder() { std::filesystem::remove_all(root_); }

    // A character with its menu name, levels ("LV1=LV2") and further lines.
    void add(const std::string& file, const std::string& menuName, const std::string& levels,
             const std::string& body = "personhp=10\n") {
        std::ofstream(root_ / "character" / file)
            << "Q4VX435S\nMenuName=" << menuName << "\nMenuList=" << levels << "\nEndFirst\n" << body;
    }
    const std::filesystem::path& root() const { return root_; }

    static std::filesystem::path uniqueFolder(const std::string& name) {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::path(testing::TempDir()) /
               ("quorvel_" + std::string(test->test_suite_name()) + "_" + test->name() + "_" + name + "_" +
                std::to_string(::getpid()));
    }

private:
    std::filesystem::path root_;
};

struct TestRecords {
    explicit TestRecords(const std::filesystem::path& root, std::uint64_t seed = 7)
        : random(seed), records(AppFolder(root), dialogs, random) {}
    RecordingDialogs dialogs;
    Random random;
    CharacterRecords records;
};

}  // namespace quorvel::test
