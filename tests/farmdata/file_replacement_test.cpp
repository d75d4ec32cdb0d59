// Writing a file through a temporary file renamed over it: the target is
// replaced whole or not at all, a link of the target's name is replaced and
// its target left alone, and the temporary files of writers that died are
// removed while those of live writers stay.
#include "farmdata/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FolderEntries;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// Begins a replacement of `target`, writes `text` and closes the stream.
void WriteThrough(FileReplacement& replacement, const fs::path& target, const std::string& text) {
    std::FILE* file = replacement.Begin(target.string());
    ASSERT_NE(file, nullptr);
    std::fputs(text.c_str(), file);
    ASSERT_EQ(std::fclose(file), 0);
}

TEST(FileReplacement, TheTargetIsOldUntilTheCommitAndNewAfterIt) {
    ScratchFolder folder;
    WriteFile(folder.file("out.txt"), "old\n");
    FileReplacement replacement;
    WriteThrough(replacement, folder.file("out.txt"), "new\n");
    EXPECT_EQ(ReadFile(folder.file("out.txt")), "old\n");
    EXPECT_EQ(ReadFile(replacement.TemporaryName()), "new\n");
    EXPECT_EQ(FolderEntries(folder.path()).size(), 2u);

    ASSERT_TRUE(replacement.Commit());
    EXPECT_FALSE(replacement.Active());
    EXPECT_EQ(ReadFile(folder.file("out.txt")), "new\n");
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"out.txt"});
}

TEST(FileReplacement, AbandoningOrDroppingItLeavesTheTargetAsItWas) {
    ScratchFolder folder;
    WriteFile(folder.file("out.txt"), "old\n");
    {
        FileReplacement abandoned;
        WriteThrough(abandoned, folder.file("out.txt"), "half");
        abandoned.Abandon();
        FileReplacement dropped;
        WriteThrough(dropped, folder.file("out.txt"), "half");
    }
    EXPECT_EQ(ReadFile(folder.file("out.txt")), "old\n");
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"out.txt"});
}

TEST(FileReplacement, ALinkOfTheTargetsNameIsReplacedNotWrittenThrough) {
    ScratchFolder folder;
    fs::create_directory(folder.file("elsewhere"));
    WriteFile(folder.file("elsewhere/kept.txt"), "not ours\n");
    fs::create_symlink("elsewhere/kept.txt", folder.file("out.txt"));
    FileReplacement replacement;
    WriteThrough(replacement, folder.file("out.txt"), "new\n");
    ASSERT_TRUE(replacement.Commit());
    EXPECT_FALSE(fs::is_symlink(folder.file("out.txt")));
    EXPECT_EQ(ReadFile(folder.file("out.txt")), "new\n");
    EXPECT_EQ(ReadFile(folder.file("elsewhere/kept.txt")), "not ours\n");
}

// A folder of the target's name: the replacement is refused at once, and a
// folder that takes the name while the file is written refuses the rename.
TEST(FileReplacement, AFolderOfTheTargetsNameIsNeverReplaced) {
    ScratchFolder folder;
    fs::create_directories(folder.file("folder/inside"));
    FileReplacement replacement;
    errno = 0;
    EXPECT_EQ(replacement.Begin(folder.file("folder").string()), nullptr);
    EXPECT_EQ(errno, EISDIR);

    WriteThrough(replacement, folder.file("out.txt"), "new\n");
    fs::create_directories(folder.file("out.txt/inside"));
    errno = 0;
    EXPECT_FALSE(replacement.Commit());
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"folder", "out.txt"}));
    EXPECT_TRUE(fs::exists(folder.file("out.txt/inside")));
}

// Temporary files of out.txt that a writer left when it died are removed by
// the next replacement of out.txt; files that only look alike, and the
// temporary files of other targets, stay.
TEST(FileReplacement, TheNextReplacementRemovesWhatDeadWritersLeft) {
    ScratchFolder folder;
    const std::vector<std::string> dead = {"out.txt.12345-0.tmp", "out.txt.1-17.tmp"};
    const std::vector<std::string> kept = {"out.txt.tmp",    "out.txt.12a-0.tmp", "out.txt.1-2.tmp.keep",
                                           "out.txt.1-.tmp", "out.txt1-2.tmp",    "other.txt.12345-0.tmp",
                                           "out.txt.saving", "out.txt.1-2-3.tmp"};
    for (const std::string& name : dead) WriteFile(folder.file(name), "left by a killed run");
    for (const std::string& name : kept) WriteFile(folder.file(name), "the user's");
    // A link named like a temporary file is not ours either.
    fs::create_symlink("other.txt.12345-0.tmp", folder.file("out.txt.7-7.tmp"));

    FileReplacement replacement;
    WriteThrough(replacement, folder.file("out.txt"), "new\n");
    ASSERT_TRUE(replacement.Commit());

    std::vector<std::string> expected = kept;
    expected.push_back("out.txt");
    expected.push_back("out.txt.7-7.tmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(folder.path()), expected);
}

// A writer at work holds the lock of its temporary file: a second writer of
// the same target, in this process or another, leaves it alone, and both
// commits succeed.
TEST(FileReplacement, ALiveWritersTemporaryFileStays) {
    ScratchFolder folder;
    FileReplacement first;
    WriteThrough(first, folder.file("out.txt"), "first\n");
    const std::string firstTemporary = first.TemporaryName();

    FileReplacement second;
    WriteThrough(second, folder.file("out.txt"), "second\n");
    EXPECT_TRUE(fs::exists(firstTemporary));

    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        FileReplacement third;
        std::FILE* file = third.Begin(folder.file("out.txt").string());
        if (file == nullptr) ::_exit(2);
        std::fclose(file);
        ::_exit(fs::exists(firstTemporary) && third.Commit() ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    ASSERT_TRUE(second.Commit());
    ASSERT_TRUE(first.Commit());
    EXPECT_EQ(ReadFile(folder.file("out.txt")), "first\n");
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"out.txt"});
}

TEST(FileReplacement, ATargetThatCannotBeCreatedGivesNoStreamAndTellsWhy) {
    ScratchFolder folder;
    FileReplacement replacement;
    errno = 0;
    EXPECT_EQ(replacement.Begin(folder.file("missing/out.txt").string()), nullptr);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(replacement.Active());
}

TEST(LinkTarget, FollowsAChainOfLinksToItsEnd) {
    ScratchFolder folder;
    fs::create_directories(folder.file("a/b"));
    WriteFile(folder.file("a/b/farm.frm"), "farm");
    fs::create_symlink("b/farm.frm", folder.file("a/relative"));
    fs::create_symlink(folder.file("a/relative"), folder.file("absolute"));
    fs::create_symlink("absolute", folder.file("chain"));
    fs::create_symlink("nowhere.frm", folder.file("dangling"));
    fs::create_symlink("loop2", folder.file("loop1"));
    fs::create_symlink("loop1", folder.file("loop2"));

    const struct {
        const char* path;
        fs::path expected;  // empty: the chain has no end
    } cases[] = {
        {"plain.frm", "plain.frm"},
        {"a/relative", "a/b/farm.frm"},
        {"chain", folder.file("a/b/farm.frm")},
        {"dangling", "nowhere.frm"},
        {"loop1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string target = LinkTarget(c.path);
        if (c.expected.empty()) {
            EXPECT_EQ(target, "");
        } else {
            EXPECT_EQ(fs::path(target).lexically_normal(), c.expected.lexically_normal());
        }
    }
}

}  // namespace
