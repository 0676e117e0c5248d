// Two programs on one program folder: the window's current case and case tree (in this process)
// beside the real qiravel-cli, and several qiravel-cli at once, some of them killed. Whatever one
// does, the other never writes to a record that is no longer the case it showed, and no two
// cases ever share a comment document.
#include "RunProcess.h"
#include "TempHome.h"
#include "casetree/CaseTree.h"
#include "core/cases/CaseFiles.h"
#include "currentcase/CurrentCase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class SharedFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"a", "b", "c", "d", "e", "f", "g"})
            ASSERT_EQ(Cases({"add", "--name", name, "--date", "1990-05-01", "--time", "08:30", "--sex", "男"}).exitCode, 0);
        ASSERT_EQ(db.Open(home.path()), DbStatus::Ok);
    }

    ProcessResult Cases(std::vector<std::string> args, const fs::path& folder = {})
    {
        args.insert(args.begin(), "cases");
        args.push_back("--home");
        args.push_back((folder.empty() ? home.path() : folder).string());
        return RunProcess(QIRAVEL_CLI, args);
    }

    // The names `cases list` shows, in order.
    std::vector<std::string> Listed()
    {
        std::vector<std::string> names;
        const ProcessResult r = Cases({"list", "--json"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        for (const auto& c : nlohmann::json::parse(r.out)) names.push_back(c["name"]);
        return names;
    }

    // The window views the case its tree shows under `name`, and casts it with a new year.
    void ViewAndEdit(const std::string& name)
    {
        const CaseEntry* entry = Entry(name);
        ASSERT_TRUE(entry);
        CaseRecord record;
        ASSERT_EQ(current.Read(entry->Identity(), record), ViewOutcome::Ready);
        current.Show(record);
        ChartInput input = BirthDataOf(record);
        input.birth.year = 1991;
        current.SetBirthData(input);
        current.SetCast(true);
    }

    const CaseEntry* Entry(const std::string& name) const
    {
        for (const CategoryEntry& c : tree.Categories())
            for (const CaseEntry& e : c.cases)
                if (e.caption.starts_with(name + " ")) return &e;
        return nullptr;
    }

    TempHome home;
    MDataBase db;
    CaseTree tree{db, home.dat() / "zdinit.ini"};
    CurrentCase current{db};
};

}  // namespace

// The probe's first repro, as it was run: "存旧" after the command line deleted record 0 and
// compacted wrote e over f. Now it is refused, f is whole, and the next save finds e.
TEST_F(SharedFolder, SaveStoredAfterTheCommandLineCompactedIsRefusedAndNeverOverwritesF)
{
    ASSERT_EQ(tree.FillNewest(), DbStatus::Ok);
    ViewAndEdit("e");
    ASSERT_EQ(Cases({"delete", "0"}).exitCode, 0);
    ASSERT_EQ(Cases({"compact", "--force"}).exitCode, 0);

    EXPECT_EQ(current.SaveStored("{\\rtf1 edited}"), SaveOutcome::Changed);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"b", "c", "d", "e", "f", "g"}));
    EXPECT_EQ(FileBytes(home.path() / "ZiWei_f" / "f_199005010830.rtf").rfind("{\\rtf1", 0), 0u);

    // Read again, the case is tied to where e now lies; saving again edits e and e only.
    EXPECT_EQ(current.Mode(), CaseMode::Stored);
    EXPECT_EQ(current.StoredNumber(), 3);
    ASSERT_EQ(current.SaveStored("{\\rtf1 edited}"), SaveOutcome::Saved);
    const nlohmann::json e = nlohmann::json::parse(Cases({"show", "3", "--json"}).out);
    EXPECT_EQ(e["name"], "e");
    EXPECT_EQ(e["date"], "1991-05-01 08:30");
    EXPECT_EQ(nlohmann::json::parse(Cases({"show", "4", "--json"}).out)["date"], "1990-05-01 08:30");
    EXPECT_EQ(FileBytes(home.path() / "ZiWei_f" / "e_199005010830.rtf"), "{\\rtf1 edited}");
}

// The same set-up: deleting or moving "e" in the tree deleted or moved f.
TEST_F(SharedFolder, DeleteAndMoveInAStaleTreeAreRefused)
{
    ASSERT_EQ(tree.FillNewest(), DbStatus::Ok);
    int target = -1;
    ASSERT_EQ(tree.AddCategory("朋友", target), CategoryOutcome::Done);
    const int32_t e = Entry("e")->number;
    ASSERT_EQ(Cases({"delete", "0"}).exitCode, 0);
    ASSERT_EQ(Cases({"compact", "--force"}).exitCode, 0);

    EXPECT_EQ(tree.DeleteCase(e), DbStatus::Changed);
    EXPECT_EQ(tree.MoveCase(e, target), DbStatus::Changed);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"b", "c", "d", "e", "f", "g"}));
    EXPECT_TRUE(fs::exists(home.path() / "ZiWei_f" / "f_199005010830.rtf"));
    for (const auto& c : nlohmann::json::parse(Cases({"list", "--json"}).out)) EXPECT_EQ(c["category"], "临时保存");

    // Filled again, the tree acts on e.
    ASSERT_EQ(tree.FillNewest(), DbStatus::Ok);
    ASSERT_EQ(tree.DeleteCase(Entry("e")->number), DbStatus::Ok);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"b", "c", "d", "f", "g"}));
    EXPECT_FALSE(fs::exists(home.path() / "ZiWei_f" / "e_199005010830.rtf"));
}

// After a command-line import, "存旧" overwrote an imported case.
TEST_F(SharedFolder, SaveStoredAfterTheCommandLineImportedIsRefused)
{
    ASSERT_EQ(tree.FillNewest(), DbStatus::Ok);
    ViewAndEdit("c");
    TempHome other;
    for (const char* name : {"x", "y", "z"})
        ASSERT_EQ(Cases({"add", "--name", name, "--date", "1980-01-01", "--time", "00:00", "--sex", "女"}, other.path()).exitCode, 0);
    ASSERT_EQ(Cases({"export", other.path().string()}, other.path()).exitCode, 0);
    ASSERT_EQ(Cases({"import", (other.path() / "Qiravel_导出数据").string()}).exitCode, 0);

    EXPECT_EQ(current.SaveStored("{\\rtf1 c}"), SaveOutcome::CaseGone);  // c is in no record now
    EXPECT_EQ(current.Mode(), CaseMode::New);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(nlohmann::json::parse(Cases({"show", "2", "--json"}).out)["date"], "1980-01-01 00:00");
}

// The command line's own check: --expect names the comment the case must still carry.
TEST_F(SharedFolder, DeleteWithExpectRefusesARenumberedRecord)
{
    ASSERT_EQ(Cases({"delete", "0"}).exitCode, 0);
    ASSERT_EQ(Cases({"compact", "--force"}).exitCode, 0);
    const ProcessResult stale = Cases({"delete", "3", "--expect", "d_199005010830"});
    EXPECT_EQ(stale.exitCode, 1);
    EXPECT_EQ(stale.err.rfind("错误：第3条命例已不是“d_199005010830”", 0), 0u) << stale.err;
    EXPECT_EQ(Listed(), (std::vector<std::string>{"b", "c", "d", "e", "f", "g"}));
    EXPECT_EQ(Cases({"delete", "2", "--expect", "d_199005010830"}).exitCode, 0);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"b", "c", "e", "f", "g"}));
}

// The probe ran two parallel adds of one person 150 times and found 109 shared names. Here
// several qiravel-cli add at once: each waits its turn, none is turned away, none shares.
TEST(SharedFolderStress, ParallelCommandLineAddsNeverShareAComment)
{
    TempHome home;
    constexpr int kPrograms = 3, kAdds = 6;
    std::vector<std::thread> programs;
    std::vector<int> failures(kPrograms, 0);
    for (int p = 0; p < kPrograms; ++p)
        programs.emplace_back([&, p] {
            for (int i = 0; i < kAdds; ++i)
                if (RunProcess(QIRAVEL_CLI, {"cases", "add", "--name", "王五", "--date", "1990-05-01", "--time", "08:30",
                                             "--sex", "男", "--home", home.path().string()})
                        .exitCode != 0)
                    ++failures[p];
        });
    for (std::thread& t : programs) t.join();
    EXPECT_EQ(failures, std::vector<int>(kPrograms, 0));
    const ProcessResult list = RunProcess(QIRAVEL_CLI, {"cases", "list", "--json", "--home", home.path().string()});
    std::set<std::string> names;
    for (const auto& c : nlohmann::json::parse(list.out)) {
        EXPECT_TRUE(names.insert(c["commentName"].get<std::string>()).second) << c["commentName"];
        EXPECT_TRUE(fs::is_regular_file(home.path() / "ZiWei_f" / (c["commentName"].get<std::string>() + ".rtf")));
    }
    EXPECT_EQ(names.size(), std::size_t(kPrograms * kAdds));
}

// The probe killed adds between the record and its comment (1,150 SIGKILLs in all). Killed at
// random moments here, no record is left without its comment and no comment serves two cases.
TEST(SharedFolderStress, KilledCommandLineAddsLeaveNoSharedOrMissingComment)
{
    TempHome home;
    std::mt19937 rng(3);
    for (int round = 0; round < 16; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(QIRAVEL_CLI, QIRAVEL_CLI, "cases", "add", "--name", "赵六", "--date", "1990-05-01", "--time", "08:30",
                    "--sex", "女", "--home", home.path().c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(rng)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    const ProcessResult add = RunProcess(QIRAVEL_CLI, {"cases", "add", "--name", "赵六", "--date", "1990-05-01", "--time",
                                                       "08:30", "--sex", "女", "--json", "--home", home.path().string()});
    ASSERT_EQ(add.exitCode, 0) << add.err;
    const ProcessResult list = RunProcess(QIRAVEL_CLI, {"cases", "list", "--json", "--home", home.path().string()});
    std::set<std::string> names;
    for (const auto& c : nlohmann::json::parse(list.out)) {
        const std::string name = c["commentName"];
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_TRUE(fs::is_regular_file(home.path() / "ZiWei_f" / (name + ".rtf"))) << name;
    }
    for (const auto& entry : fs::directory_iterator(home.path() / "ZiWei_f"))
        EXPECT_FALSE(entry.path().string().ends_with(".tmp")) << entry.path();
}
