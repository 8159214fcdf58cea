// The installed tree: its layout, the engine finding the shipped book from
// any folder, and a host built from nothing but the installed files, with
// the bare headers, through pkg-config and through find_package.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs a shell command and gathers its output and error text together. The result is -1 when no
// pipe opens, otherwise the wait status from pclose, so an exit code of 1 arrives as 256 on Linux
// and success is 0.
int run(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  return pclose(pipe);
}

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// A fresh install of the build into a temporary prefix for each test.
class InstalledTree : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = fs::temp_directory_path() /
              ("zemrak-install-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(prefix_);
    std::string out;
    ASSERT_EQ(run("cmake --install " ZEMRAK_BUILD_DIR " --prefix " + prefix_.string(), out), 0)
        << out;
    // The plug-in's settings and log stay out of the user's folders.
    env_ = "env XDG_CONFIG_HOME=" + (prefix_ / "config").string() +
           " XDG_STATE_HOME=" + (prefix_ / "state").string() + " ";
  }
  void TearDown() override { fs::remove_all(prefix_); }

  // Runs the tiny host on the library and expects the engine's move.
  void expect_move_from(const std::string& program, const std::string& library) {
    std::string out;
    ASSERT_EQ(run(env_ + program + " " + library, out), 0) << out;
    EXPECT_TRUE(
        std::regex_search(out, std::regex("engine Zemrak 2.1 replied [a-h][1-8][a-h][1-8]")))
        << out;
  }

  fs::path prefix_;
  std::string env_;
};

TEST_F(InstalledTree, HoldsTheFilesWhereTheyBelongAndNoDataInBinOrLib) {
  for (const char* file :
       {"bin/zemrak", "bin/zemrak-host", "lib/libzemrak.so", "include/zemrak/engine_plugin.h",
        "include/zemrak/host_window.h", "share/zemrak/book_small.bin", "share/man/man6/zemrak.6",
        "share/man/man6/zemrak-host.6", "share/doc/zemrak/README.md", "lib/pkgconfig/zemrak.pc",
        "lib/cmake/zemrak/zemrak-config.cmake"})
    EXPECT_TRUE(fs::exists(prefix_ / file)) << file;
  EXPECT_TRUE(fs::is_symlink(prefix_ / "lib/libzemrak.so")) << "the library carries its version";
  std::set<std::string> programs;
  for (const fs::directory_entry& e : fs::directory_iterator(prefix_ / "bin"))
    programs.insert(e.path().filename().string());
  EXPECT_EQ(programs, (std::set<std::string>{"zemrak", "zemrak-host"}));
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(prefix_ / "lib"))
    EXPECT_NE(e.path().extension(), ".bin") << "data in lib/: " << e.path();
}

TEST_F(InstalledTree, TheEngineFindsTheShippedBookFromAnyFolder) {
  const fs::path elsewhere = prefix_ / "elsewhere";
  fs::create_directories(elsewhere);
  std::string out;
  ASSERT_EQ(run("cd " + elsewhere.string() + " && printf 'position startpos\\ngo depth 8\\n' | " +
                    (prefix_ / "bin/zemrak").string(),
                out),
            0)
      << out;
  // A book move is the whole answer: one line at depth 1, no search.
  EXPECT_TRUE(
      std::regex_search(out, std::regex("\ninfo depth 1 seldepth 0 score cp 1 time 0 nodes 0 "
                                        "pv [a-h][1-8][a-h][1-8]\n")))
      << out;
  EXPECT_EQ(out.find("info depth 2"), std::string::npos) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex("\nbestmove [a-h][1-8][a-h][1-8]"))) << out;
}

TEST_F(InstalledTree, TinyHostBuiltWithTheHeadersAloneGetsAMove) {
  const std::string program = (prefix_ / "tiny_host").string();
  std::string out;
  ASSERT_EQ(run(std::string(ZEMRAK_CXX) +
                    " " ZEMRAK_TINY_HOST_FLAGS " -std=c++20 -Wall -Wextra -Werror -I" +
                    (prefix_ / "include").string() + " " ZEMRAK_TEST_DATA "/tiny_host.cpp -o " +
                    program + " -ldl -pthread",
                out),
            0)
      << out;
  expect_move_from(program, (prefix_ / "lib/libzemrak.so").string());
}

TEST_F(InstalledTree, TinyHostBuiltThroughPkgConfigGetsAMove) {
  const std::string pkg_config =
      "env PKG_CONFIG_PATH=" + (prefix_ / "lib/pkgconfig").string() + " pkg-config ";
  std::string flags, library, out;
  ASSERT_EQ(run(pkg_config + "--cflags --libs zemrak", flags), 0) << flags;
  ASSERT_EQ(run(pkg_config + "--variable=plugin zemrak", library), 0) << library;
  library = first_line(library);
  EXPECT_EQ(fs::canonical(library), fs::canonical(prefix_ / "lib/libzemrak.so"));
  const std::string program = (prefix_ / "tiny_host").string();
  ASSERT_EQ(run(std::string(ZEMRAK_CXX) +
                    " " ZEMRAK_TINY_HOST_FLAGS " -std=c++20 -Wall -Wextra -Werror " +
                    ZEMRAK_TEST_DATA "/tiny_host.cpp -o " + program + " " + first_line(flags),
                out),
            0)
      << out;
  expect_move_from(program, library);
}

TEST_F(InstalledTree, TinyHostBuiltThroughFindPackageGetsAMove) {
  const fs::path build = prefix_ / "host-build";
  std::string out;
  ASSERT_EQ(
      run("cmake -S " ZEMRAK_TEST_DATA "/find_package_host -B " + build.string() +
              " -DCMAKE_PREFIX_PATH=" + prefix_.string() +
              " -DCMAKE_CXX_COMPILER=" ZEMRAK_CXX " \"-DCMAKE_CXX_FLAGS=" ZEMRAK_TINY_HOST_FLAGS
              "\" -DTINY_HOST_SOURCE=" ZEMRAK_TEST_DATA "/tiny_host.cpp && cmake --build " +
              build.string(),
          out),
      0)
      << out;
  std::ifstream plugin(build / "plugin.txt");
  std::string library;
  std::getline(plugin, library);
  EXPECT_EQ(fs::canonical(library), fs::canonical(prefix_ / "lib/libzemrak.so"));
  expect_move_from((build / "tiny_host").string(), library);
}

}  // namespace
