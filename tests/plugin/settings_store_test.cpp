#include "plugin/settings_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/platform/registry.h"
#include "runtime/platform/text_convert.h"

namespace {

class SettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the real name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/zemrak-settings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    // The 1 replaces the value set for the preceding test, whose folder has been removed.
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::string file() const { return root_ + "/Brellix/Zemrak21.conf"; }
  void write_file(const std::string& text) {
    std::filesystem::create_directories(root_ + "/Brellix");
    std::ofstream(file(), std::ios::binary) << text;
  }
  std::string read_file() const {
    std::ifstream in(file(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  EngineSettings load() {
    EngineSettings s;
    settings_load(s);
    return s;
  }

  std::string root_;
};

void expect_defaults(const EngineSettings& s) {
  EXPECT_EQ(s.time_control_type, 0);
  EXPECT_EQ(s.game_time, 25);
  EXPECT_EQ(s.moves_per_period, 0);
  EXPECT_EQ(s.move_increment, 0);
  EXPECT_EQ(s.increment_value, 10);
  EXPECT_EQ(s.fixed_time, 4);
  EXPECT_EQ(s.hash_size, 4);
  EXPECT_EQ(std::u16string(s.book_path), u"book_small.bin");
  EXPECT_EQ(s.log, 0);
  EXPECT_EQ(s.limit_strength, 0);
  EXPECT_EQ(s.elo, 1500);
  EXPECT_EQ(s.modern_search, 0);
}

TEST_F(SettingsStore, MissingFileGivesTheDefaults) { expect_defaults(load()); }

// The shipped book is stored by name; a stored path whose file has gone
// reads as the shipped book and is reported, a bare name or a file that is
// there is kept as it is.
TEST_F(SettingsStore, StoredBookPathToAMissingFileFallsBackToTheShippedBook) {
  const std::string present = root_ + "/mine.bin";
  std::ofstream(present, std::ios::binary) << "";
  struct Case {
    std::string stored;
    std::u16string book, missing;
  };
  const Case cases[] = {
      {"/gone/build/lib/book_small.bin", u"book_small.bin", u"/gone/build/lib/book_small.bin"},
      {"relative/gone.bin", u"book_small.bin", u"relative/gone.bin"},
      {present, utf8_to_utf16(present), u""},
      {"other.bin", u"other.bin", u""},
      {"", u"", u""},
  };
  for (const Case& c : cases) {
    write_file("Book = string:\"" + c.stored + "\"\n");
    EngineSettings s{};
    std::u16string missing;
    settings_load(s, &missing);
    EXPECT_EQ(std::u16string(s.book_path), c.book) << c.stored;
    EXPECT_EQ(missing, c.missing) << c.stored;
  }
}

TEST_F(SettingsStore, SaveAndLoadRoundTripKeepsLogAsItWas) {
  write_file("Log = dword:1\n");
  EngineSettings saved{1, 40, 30, 1, 12, 9, 16, u"", 0, 1, 2200, 1};
  // A book that is there (a stored path to a missing one reads as the default).
  const std::u16string book =
      utf8_to_utf16(root_) + u"/\u00e9l\u00e8ve \u043a\u043d\u0438\u0433\u0430 \"x\"\\y.bin";
  std::ofstream(utf16_to_utf8(book), std::ios::binary) << "";
  std::copy(book.begin(), book.end(), saved.book_path);
  settings_save(saved);
  const EngineSettings loaded = load();
  EXPECT_EQ(loaded.time_control_type, 1);
  EXPECT_EQ(loaded.game_time, 40);
  EXPECT_EQ(loaded.moves_per_period, 30);
  EXPECT_EQ(loaded.move_increment, 1);
  EXPECT_EQ(loaded.increment_value, 12);
  EXPECT_EQ(loaded.fixed_time, 9);
  EXPECT_EQ(loaded.hash_size, 16);
  EXPECT_EQ(std::u16string(loaded.book_path), std::u16string(saved.book_path));
  EXPECT_EQ(loaded.log, 1) << "Log is never written";
  EXPECT_EQ(loaded.limit_strength, 1);
  EXPECT_EQ(loaded.elo, 2200);
  EXPECT_EQ(loaded.modern_search, 1);
  // Human-readable, typed, UTF-8.
  const std::string text = read_file();
  EXPECT_NE(text.find("GameTime = dword:40\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Book = string:\"" + root_ + "/\xc3\xa9l\xc3\xa8ve "), std::string::npos)
      << text;
  struct stat st;
  ASSERT_EQ(stat(file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Every line stands alone: a damaged one reads as missing, its neighbours
// still count.
TEST_F(SettingsStore, MangledLinesReadAsMissing) {
  struct Case {
    const char* file;
    int game_time;
    int hash;
    const char16_t* book;
  };
  const Case cases[] = {
      {"GameTime = dword:40\nHash = dword:8\n", 40, 8, u"book_small.bin"},
      {"GameTime = dword:4x0\nHash = dword:-8\n", 25, 4, u"book_small.bin"},
      {"GameTime = string:\"40\"\nHash = dword:99999999999\n", 25, 4, u"book_small.bin"},
      {"Hash = dword:8\nBook = string:\"/cut/off", 25, 8, u"book_small.bin"},
      {"Book = string:\"/a\\qb\"\n", 25, 4, u"book_small.bin"},
      {"Book = string:\"\xff\xfe\"\n=dword:3\n\x01\x02garbage\nGameTime dword:7\n", 25, 4,
       u"book_small.bin"},
      {"  Hash=dword:12  \r\nBook = string:\"b.bin\"\r\n", 25, 12, u"b.bin"},
  };
  for (const Case& c : cases) {
    write_file(c.file);
    const EngineSettings s = load();
    EXPECT_EQ(s.game_time, c.game_time) << c.file;
    EXPECT_EQ(s.hash_size, c.hash) << c.file;
    EXPECT_EQ(std::u16string(s.book_path), c.book) << c.file;
  }
  std::filesystem::remove(file());
  std::filesystem::create_directories(file());  // unreadable as a file
  expect_defaults(load());
}

TEST_F(SettingsStore, BookPathTooLongForTheFieldReadsAsDefault) {
  write_file("Book = string:\"/" + std::string(300, 'b') + "\"\n");
  EXPECT_EQ(std::u16string(load().book_path), u"book_small.bin");
}

// The new file replaces the old one only once it is complete.
TEST_F(SettingsStore, FailedSaveLeavesTheOldFileIntact) {
  write_file("GameTime = dword:40\n");
  const std::string before = read_file();
  // The temporary file cannot be made: a folder stands where it would go.
  std::filesystem::create_directories(file() + ".tmp" + std::to_string(getpid()));
  // Starting from the loaded values, 40 included, makes game_time the one changed setting, so a
  // save that got through would show as 90.
  EngineSettings s = load();
  s.game_time = 90;
  settings_save(s);
  EXPECT_EQ(read_file(), before);
  EXPECT_EQ(load().game_time, 40);
}

// A FIFO where the file should be reads as no file, at once; saving then
// puts a regular file in its place.
TEST_F(SettingsStore, FifoAtTheFilePathReadsAsMissing) {
  std::filesystem::create_directories(root_ + "/Brellix");
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here; a
  // plain open would hang the test.
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  expect_defaults(load());
  EngineSettings s = load();
  s.game_time = 90;
  settings_save(s);
  EXPECT_TRUE(std::filesystem::is_regular_file(file()));
  EXPECT_EQ(load().game_time, 90);
}

// A killed save leaves its temporary file; the next save removes those of
// processes that no longer run and keeps those of running ones (a save in
// progress elsewhere) and anything else.
TEST_F(SettingsStore, SavesRemoveTheTemporariesOfKilledSaves) {
  write_file("GameTime = dword:40\n");
  const pid_t gone = ::fork();
  // _Exit ends the child without running the exit handlers or flushing the stream buffers it
  // inherited from the test process.
  if (gone == 0) std::_Exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  // Once waitpid has reaped the child, its id names no process. Left as a zombie it would still
  // count as existing.
  const std::string stale = file() + ".tmp" + std::to_string(gone);
  const std::string running = file() + ".tmp1";  // init always runs
  // The suffix is not a number, so the file cannot be tied to any process and has to stay.
  const std::string other = file() + ".tmpx";
  for (const std::string& path : {stale, running, other}) std::ofstream(path) << "half a save";
  settings_save(load());
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(running));
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_EQ(load().game_time, 40);
}

}  // namespace
