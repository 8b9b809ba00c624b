// Loading a feature module: the modules as the build made them, the HTML
// reader's copied into folders of each kind, and every reason a module is
// refused.
#include "platform/modules/feature_module.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "fltk_help/fltk_help_module.h"
#include "html/html_module.h"
#include "notify/notify_module.h"
#include "nova/nova_module.h"
#include "panel/panel_module.h"
#include "platform/files/program_folder.h"
#include "terminal_screen/terminal_screen_module.h"

namespace {

namespace fs = std::filesystem;

// A folder of the test's own (mode 0755) with the module copied into it.
class ModuleFolder {
 public:
  // mkdtemp makes a unique folder, and the test aborts if it cannot. The folder is then opened to
  // 0755 and the built HTML module is copied in, also with mode 0755. Every case starts from modes
  // the loader accepts, and each refusal case loosens exactly one of them.
  ModuleFolder() {
    std::string pattern = (fs::temp_directory_path() / "quorvale-modules-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    chmod(folder_.c_str(), 0755);
    fs::copy_file(fs::path(QUORVALE_BUILD_FOLDER) / kHtmlModuleFile, Module());
    chmod(Module().c_str(), 0755);
  }
  // Removes the folder and its contents. Errors are ignored so the destructor never throws.
  ~ModuleFolder() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  const fs::path& Folder() const { return folder_; }
  fs::path Module() const { return folder_ / kHtmlModuleFile; }

 private:
  fs::path folder_;
};

// Every module the build makes: it loads, and its table is this build's.
struct BuiltModule {
  const char* file;
  const char* entry;
  // The table size of this build, sizeof the table type. It is compared with the size that the
  // module's own head declares.
  std::uint32_t tableSize;
};

// The desktop modules are listed only when QUORVALE_DESKTOP_MODULES is defined, so the count
// depends on the build.
const BuiltModule kBuiltModules[] = {
    {kHtmlModuleFile, kHtmlModuleEntry, sizeof(HtmlModuleTable)},
    {kTerminalScreenModuleFile, kTerminalScreenModuleEntry, sizeof(TerminalScreenModuleTable)},
    {kNovaModuleFile, kNovaModuleEntry, sizeof(NovaModuleTable)},
#ifdef QUORVALE_DESKTOP_MODULES
    {kFltkHelpModuleFile, kFltkHelpModuleEntry, sizeof(FltkHelpModuleTable)},
    {kNotifyModuleFile, kNotifyModuleEntry, sizeof(NotifyModuleTable)},
    {kPanelModuleFile, kPanelModuleEntry, sizeof(PanelModuleTable)},
#endif
    // The Tonight picture's module calls the core's functions, which only the
    // program exports: it loads in the program (the desktop's and the
    // terminal's Tonight tests).
};

// Each module is opened straight from the build folder. Its head must declare this build's table
// size and release text; a difference in either would mean a table laid out by another build.
TEST(ModuleLoader, EveryModuleOfTheBuildLoadsWithItsTable) {
  for (const BuiltModule& built : kBuiltModules) {
    std::string problem;
    const ModuleTableHead* head =
        OpenModuleFile(fs::path(QUORVALE_BUILD_FOLDER) / built.file, built.entry, problem);
    ASSERT_NE(head, nullptr) << built.file << ": " << problem;
    EXPECT_EQ(head->size, built.tableSize) << built.file;
    EXPECT_STREQ(head->release, kQuorvaleVersionText) << built.file;
  }
}

TEST(ModuleLoader, TheTerminalScreensModuleLeavesAPipeAlone) {
  std::string problem;
  const auto* table = CheckedTable<TerminalScreenModuleTable>(
      OpenModuleFile(fs::path(QUORVALE_BUILD_FOLDER) / kTerminalScreenModuleFile, kTerminalScreenModuleEntry,
                     problem),
      kTerminalScreenModuleFile, problem);
  ASSERT_NE(table, nullptr) << problem;
  // The tests' standard input and output are no terminal.
  if (isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0) GTEST_SKIP() << "run on a terminal";
  // Reached only when standard input or output is not a terminal. In that case open must give null
  // rather than take over the pipe.
  EXPECT_EQ(table->open(), nullptr);
}

// Opens the file and checks its table in one call. The result is null if either step fails, and
// problem holds the reason.
const HtmlModuleTable* LoadHtmlModule(const fs::path& path, std::string& problem) {
  return CheckedTable<HtmlModuleTable>(OpenModuleFile(path, kHtmlModuleEntry, problem), kHtmlModuleFile, problem);
}

TEST(ModuleLoader, TheHtmlReadersModuleReadsADocument) {
  const ModuleFolder folder;
  std::string problem;
  const HtmlModuleTable* table = LoadHtmlModule(folder.Module(), problem);
  ASSERT_NE(table, nullptr) << problem;
  EXPECT_EQ(problem, "");
  // The parser wraps the fragment in html and body elements, and "&amp;" becomes "&" in the text
  // node.
  const std::optional<HtmlNode> root = table->parseHtml("<p>Io &amp; Europa</p>");
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(root->name, "html");
  ASSERT_EQ(root->children.size(), 1u);
  const HtmlNode& body = root->children[0];
  EXPECT_EQ(body.name, "body");
  ASSERT_EQ(body.children.size(), 1u);
  ASSERT_EQ(body.children[0].children.size(), 1u);
  EXPECT_EQ(body.children[0].children[0].text, "Io & Europa");
}

struct RefusalCase {
  const char* name;
  // Changes the fresh folder as the case needs and returns the path that is then loaded.
  std::function<fs::path(const ModuleFolder&)> arrange;  // the path then loaded
  const char* entry;
  // Matched as a substring of the reason, not the whole text.
  const char* problem;  // a part of the problem's text
};

const RefusalCase kRefusals[] = {
    {"NoFile", [](const ModuleFolder& f) { return f.Folder() / "quorvale-none.so"; }, kHtmlModuleEntry,
     "No such file or directory"},
    {"AFolderOthersMayWrite",
     [](const ModuleFolder& f) {
       // Lets other users write the folder.
       chmod(f.Folder().c_str(), 0757);
       return f.Module();
     },
     kHtmlModuleEntry, "may be changed by other users: not loaded"},
    {"AFolderItsGroupMayWrite",
     [](const ModuleFolder& f) {
       // Only the group gains write access to the folder, and the reason names "the folder".
       chmod(f.Folder().c_str(), 0775);
       return f.Module();
     },
     kHtmlModuleEntry, "the folder"},
    {"AModuleItsGroupMayWrite",
     [](const ModuleFolder& f) {
       // Here the module file itself becomes group-writable, so the reason names "the module".
       chmod(f.Module().c_str(), 0775);
       return f.Module();
     },
     kHtmlModuleEntry, "the module"},
    {"AFolderWhereTheModuleShouldBe",
     [](const ModuleFolder& f) {
       // A folder named like the module sits at the loaded path.
       fs::create_directory(f.Folder() / "quorvale-folder.so");
       return f.Folder() / "quorvale-folder.so";
     },
     kHtmlModuleEntry, "is not a file"},
    {"NoSharedObject",
     [](const ModuleFolder& f) {
       // A plain text file with the module's name is not a shared object. The reason must at least
       // name the file.
       std::ofstream(f.Folder() / "quorvale-text.so") << "not a module\n";
       return f.Folder() / "quorvale-text.so";
     },
     kHtmlModuleEntry, "quorvale-text.so"},
    {"NoSuchEntry", [](const ModuleFolder& f) { return f.Module(); }, "quorvale_no_module", "has no entry quorvale_no_module"},
};

class ModuleRefusal : public testing::TestWithParam<RefusalCase> {};

// Each case gets its own folder, so one case's permission changes never reach another.
TEST_P(ModuleRefusal, IsNotLoadedAndSaysWhy) {
  const ModuleFolder folder;
  const fs::path path = GetParam().arrange(folder);
  std::string problem;
  EXPECT_EQ(OpenModuleFile(path, GetParam().entry, problem), nullptr);
  EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

// The case's name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(Loader, ModuleRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& row) { return row.param.name; });

TEST(ModuleLoader, AModuleOfAnotherUserIsNotLoaded) {
  // Changing a file's owner needs root, so other runs skip.
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  const ModuleFolder folder;
  // Gives the module to user and group id 65534, which is not root, who runs the test.
  ASSERT_EQ(chown(folder.Module().c_str(), 65534, 65534), 0);
  std::string problem;
  EXPECT_EQ(OpenModuleFile(folder.Module(), kHtmlModuleEntry, problem), nullptr);
  EXPECT_NE(problem.find("belongs to another user"), std::string::npos) << problem;
}

TEST(ModuleLoader, ATableOfAnotherBuildIsRefused) {
  struct Case {
    ModuleTableHead head;
    const char* problem;
  };
  // Heads built in memory: the right size with release "0.1", a size 8 bytes too large, and no
  // release at all. CheckedTable must refuse each one and say why.
  const Case cases[] = {
      {{static_cast<std::uint32_t>(sizeof(HtmlModuleTable)), "0.1"}, "belongs to another build of Quorvale (0.1)"},
      {{static_cast<std::uint32_t>(sizeof(HtmlModuleTable) + 8), kQuorvaleVersionText}, "another build"},
      {{static_cast<std::uint32_t>(sizeof(HtmlModuleTable)), nullptr}, "(no release)"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_EQ(CheckedTable<HtmlModuleTable>(&c.head, kHtmlModuleFile, problem), nullptr);
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

// Whether the process has the file at that path mapped.
bool Mapped(const std::string& path) {
  // The module counts as mapped when any line of /proc/self/maps ends with its path.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0) return true;
  }
  return false;
}

TEST(ModuleLoader, AReleasableModuleGoesAtRestAndComesBackWhenUsed) {
  ReleasableModule module(kNovaModuleFile, kNovaModuleEntry);  // beside this program
  // Acquire loads the module from beside this program on first use.
  const NovaModuleTable* table = module.Acquire<NovaModuleTable>();
  ASSERT_NE(table, nullptr) << module.Problem();
  const double sidereal = table->meanSiderealTime(2451545.0);
  EXPECT_NEAR(sidereal, 18.697375, 1e-6);  // Meeus, Astronomical Algorithms, example 12.a's epoch
  const std::string besideUs = (ProgramFolder() / kNovaModuleFile).string();
  EXPECT_TRUE(Mapped(besideUs));

  // ReleaseModulesAtRest returns true only when it unloaded a module. After it, the file must be
  // unmapped and Loaded false.
  EXPECT_TRUE(ReleaseModulesAtRest()) << "one was let go";
  EXPECT_FALSE(module.Loaded());
  EXPECT_FALSE(Mapped(besideUs));
  EXPECT_FALSE(ReleaseModulesAtRest()) << "none was loaded";

  // Acquiring after the rest loads the module again, and the same input gives the same value.
  table = module.Acquire<NovaModuleTable>();
  ASSERT_NE(table, nullptr) << module.Problem();
  EXPECT_EQ(table->meanSiderealTime(2451545.0), sidereal);
  // Released at the end so no mapping outlives the test.
  module.Release();
}

TEST(ModuleLoader, TheInstalledFolderIsQuorvalesUnderTheProgramsPrefix) {
  // For a program in /opt/q/bin, the folder must start with /opt/q/lib and end in "quorvale".
  const std::string folder = InstalledModuleFolder("/opt/q/bin").string();
  EXPECT_EQ(folder.rfind("/opt/q/lib", 0), 0u) << folder;
  EXPECT_EQ(fs::path(folder).filename(), "quorvale") << folder;
}

}  // namespace
