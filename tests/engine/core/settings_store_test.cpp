#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/file_settings_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  TempDir() {
    // A writable array, because mkdtemp replaces the six X characters in place.
    char pattern[] = "/tmp/settings_store_test_XXXXXX";
    const char* made = ::mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    path = made ? made : "";
  }
  ~TempDir() {
    // Takes the overload that reports through `ec`, so a failed cleanup does not throw out of the
    // destructor.
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  std::string path;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces the whole file. The stream closes on return, so the bytes are written out before a
// store opens the path.
void writeText(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

size_t errorCount(const Log& log) {
  size_t n = 0;
  for (const LogLine& line : log.lines()) n += line.level == LogLevel::Error ? 1 : 0;
  return n;
}

std::unique_ptr<SettingsStore> openStore(const std::string& dir, Log* log = nullptr) {
  return std::make_unique<SettingsStore>(std::make_unique<FileSettingsBackend>(dir), log);
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { log.setEcho(false); }
  std::string primary() const { return dir.path + "/settings.txt"; }
  std::string backup() const { return dir.path + "/settings.bak"; }

  // Saves `old` then `current`, so the primary holds `current` and the backup `old`.
  void saveTwice(const std::map<std::string, int32_t>& old, const std::map<std::string, int32_t>& current) {
    // Each pass opens a store on whatever files are already there, so it clears the loaded values
    // before setting its own. The second save is what moves `old` into the backup.
    for (const auto* values : {&old, &current}) {
      auto store = openStore(dir.path);
      store->clear();
      for (const auto& [k, v] : *values) store->setInt(k, v);
      ASSERT_TRUE(store->save());
    }
  }

  TempDir dir;
  Log log;
};

TEST_F(SettingsFileTest, ValuesSurviveARestartAndFirstLaunchIsQuiet) {
  const std::string nested = dir.path + "/a/b/data";  // save creates missing folders
  {
    auto store = openStore(nested, &log);
    EXPECT_TRUE(store->values().empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store->getInt("Coins"), 0);
    EXPECT_EQ(store->getInt("Coins", 7), 7);
    store->setInt("Coins", 120);
    store->setInt("CharacterIndex", 2);
    store->setInt("Coins", 150);
    EXPECT_TRUE(store->dirty());
    ASSERT_TRUE(store->save());
    EXPECT_FALSE(store->dirty());
  }
  auto store = openStore(nested, &log);
  EXPECT_TRUE(store->hasKey("Coins"));
  EXPECT_EQ(store->getInt("Coins", -1), 150);
  EXPECT_EQ(store->getInt("CharacterIndex"), 2);
  // "Coins" was set to 120 and then 150 before the save, so the file holds one entry for it, with
  // the later value.
  EXPECT_EQ(store->values().size(), 2u);
  EXPECT_FALSE(store->dirty());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(fs::exists(nested + "/settings.txt.tmp"));
}

TEST_F(SettingsFileTest, KeysAreCaseSensitive) {
  {
    auto store = openStore(dir.path);
    store->setInt("RateUs", 1);
    store->setInt("rate", 2);
    ASSERT_TRUE(store->save());
  }
  auto store = openStore(dir.path);
  EXPECT_EQ(store->getInt("RateUs", -1), 1);
  EXPECT_EQ(store->getInt("rate", -1), 2);
  EXPECT_FALSE(store->hasKey("rateus"));
  EXPECT_FALSE(store->hasKey("Rate"));
  EXPECT_EQ(store->getInt("rateus", -1), -1);
}

TEST_F(SettingsFileTest, OddKeysAndExtremeValuesRoundTrip) {
  // Many of these keys contain what the format uses for itself: the tab before a value, the
  // newline after an entry, the backslash of an escape, or text shaped like the checksum line. The
  // key with a nul is given its length of 8, because a string built from the literal alone would
  // end after "nul".
  const std::map<std::string, int32_t> values = {
      {"", 1},
      {"tab\there", 2},
      {"line\nbreak", 3},
      {"cr\rlf\n", 4},
      {"back\\slash", 5},
      {"\\t", 6},  // a literal backslash-t must not turn into a tab
      {"\\", 7},
      {std::string("nul\0byte", 8), 8},
      {"sp ace =:#", 9},
      {"\xc3\xbc\xe2\x9c\x93", 10},
      {"end 3 0000000000000000", 11},
      {"Min", INT32_MIN},
      {"Max", INT32_MAX},
      {"Zero", 0},
      {"MinusOne", -1},
  };
  {
    auto store = openStore(dir.path);
    for (const auto& [k, v] : values) store->setInt(k, v);
    ASSERT_TRUE(store->save());
  }
  auto store = openStore(dir.path, &log);
  EXPECT_EQ(store->values(), values);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(SettingsStore::parse(SettingsStore::serialize(values)), values);
}

TEST_F(SettingsFileTest, DamagedPrimaryFallsBackToLastGoodCopyWithOneError) {
  const std::map<std::string, int32_t> old = {{"Coins", 40}, {"Level", 3}};
  const std::map<std::string, int32_t> current = {{"Coins", 1234}, {"Level", 4}, {"RateUs", 1}};
  const std::string good = SettingsStore::serialize(current);
  std::string flipped = good;
  // Swaps six characters, a tab, four digits and a newline, for six others. The entry stays well
  // formed and in range, so it takes the checksum to notice the change.
  flipped.replace(flipped.find("\t1234\n"), 6, "\t1235\n");
  // The text ends in a newline, so the search starts one character before it and finds the newline
  // that closes the last entry. Adding 1 gives the start of the "end" line. Eight characters
  // further on, the cut keeps "end 3 " and two of the sixteen hex digits.
  const size_t checksumLine = good.rfind('\n', good.size() - 2) + 1;

  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"first byte only", good.substr(0, 1)},
      {"cut mid entry", good.substr(0, good.size() / 2)},
      {"checksum line missing", good.substr(0, checksumLine)},
      {"cut mid checksum", good.substr(0, checksumLine + 8)},
      {"last newline missing", good.substr(0, good.size() - 1)},
      {"zero filled", std::string(good.size(), '\0')},
      {"zero filled tail", good.substr(0, 30) + std::string(good.size() - 30, '\0')},
      {"garbage", "\x89PNG\r\n\x1a\n garbage \xff\xfe\n"},
      {"flipped digit", flipped},
      {"extra line after checksum", good + "Coins\t5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilt for each case, because the end of the loop body saves new values over the primary.
    saveTwice(old, current);
    writeText(primary(), c.bytes);
    log.clear();

    auto store = openStore(dir.path, &log);
    EXPECT_EQ(store->values(), old);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(primary()), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("last good copy"), std::string::npos) << log.lines()[0].text;
    // The recovered values are in memory but not in the primary, so the store counts as changed
    // and still has something to save.
    EXPECT_TRUE(store->dirty());

    // Saving over a damaged primary keeps the good backup.
    store->setInt("Coins", 99);
    ASSERT_TRUE(store->save());
    EXPECT_EQ(SettingsStore::parse(readText(backup())), old);
    EXPECT_EQ(openStore(dir.path)->getInt("Coins"), 99);
  }
}

TEST_F(SettingsFileTest, BothCopiesDamagedStartsEmptyWithAnError) {
  saveTwice({{"Coins", 1}}, {{"Coins", 2}});
  writeText(primary(), "garbage");
  writeText(backup(), std::string(64, '\0'));
  auto store = openStore(dir.path, &log);
  EXPECT_TRUE(store->values().empty());
  // One error covers both damaged files, not one for each.
  EXPECT_EQ(errorCount(log), 1u);
  store->setInt("Coins", 5);
  ASSERT_TRUE(store->save());
  EXPECT_EQ(openStore(dir.path)->getInt("Coins"), 5);
}

TEST_F(SettingsFileTest, EveryCrashPointLoadsOldOrNewValues) {
  // The states a save leaves on disk if it stops after each step.
  const std::map<std::string, int32_t> older = {{"Coins", 1}};
  const std::map<std::string, int32_t> old = {{"Coins", 2}};
  const std::map<std::string, int32_t> fresh = {{"Coins", 3}};
  const std::string tmp = dir.path + "/settings.txt.tmp";
  struct Step {
    const char* name;
    // An empty optional means the file does not exist, which differs from a file with no bytes in
    // it.
    std::optional<std::string> tmpBytes, primaryBytes, backupBytes;
    std::map<std::string, int32_t> expected;
  };
  // Ten bytes end inside the header line, so this is not a readable file.
  const std::string half = SettingsStore::serialize(fresh).substr(0, 10);
  // The new values count from the final rename on. Before it, even a complete temporary file is
  // passed over: in the third state the primary is gone and the backup supplies Coins = 2.
  const std::vector<Step> steps = {
      {"temp half written", half, SettingsStore::serialize(old), SettingsStore::serialize(older), old},
      {"temp synced", SettingsStore::serialize(fresh), SettingsStore::serialize(old),
       SettingsStore::serialize(older), old},
      {"primary moved to backup", SettingsStore::serialize(fresh), std::nullopt,
       SettingsStore::serialize(old), old},
      {"temp renamed", std::nullopt, SettingsStore::serialize(fresh), SettingsStore::serialize(old), fresh},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    fs::remove(tmp);
    fs::remove(primary());
    fs::remove(backup());
    if (s.tmpBytes) writeText(tmp, *s.tmpBytes);
    if (s.primaryBytes) writeText(primary(), *s.primaryBytes);
    if (s.backupBytes) writeText(backup(), *s.backupBytes);
    log.clear();
    auto store = openStore(dir.path, &log);
    EXPECT_EQ(store->values(), s.expected);
    // A primary that is absent while the backup is good is not an error, unlike one that is
    // present but damaged.
    EXPECT_EQ(errorCount(log), 0u);
    // The next save recovers cleanly from a leftover temporary file.
    ASSERT_TRUE(store->save());
    EXPECT_EQ(openStore(dir.path)->values(), s.expected);
    EXPECT_FALSE(fs::exists(tmp));
  }
}

TEST_F(SettingsFileTest, SaveFailureIsReportedAndKeepsDirty) {
  const std::string blocker = dir.path + "/file";
  writeText(blocker, "x");
  auto store = openStore(blocker + "/data", &log);  // a folder below a plain file cannot exist
  store->setInt("Coins", 1);
  EXPECT_FALSE(store->save());
  // The value is still unsaved, so the flag has to stay set for a later save to be known as
  // needed.
  EXPECT_TRUE(store->dirty());
  EXPECT_EQ(errorCount(log), 1u);
}

TEST_F(SettingsFileTest, ACopyInANewerFormatIsNeverSavedOver) {
  const std::string newer = "pocket-clinic-settings 2\nnew\tstuff\n";
  const std::string good = SettingsStore::serialize({{"Coins", 3}});
  struct Case {
    const char* name;
    std::string primaryBytes, backupBytes;
    std::map<std::string, int32_t> inMemory;
  };
  const std::vector<Case> cases = {
      {"newer primary", newer, good, {{"Coins", 3}}},
      {"newer last good copy", good, newer, {{"Coins", 3}}},
      {"newer primary, no good copy", newer, "junk", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeText(primary(), c.primaryBytes);
    writeText(backup(), c.backupBytes);
    log.clear();
    auto store = openStore(dir.path, &log);
    EXPECT_TRUE(store->readOnly());
    EXPECT_TRUE(store->progressAtRisk());
    EXPECT_EQ(store->values(), c.inMemory);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("can't save over a newer one"), std::string::npos)
        << log.lines()[0].text;
    store->setInt("Coins", 9);
    EXPECT_FALSE(store->save());
    EXPECT_EQ(store->failedSaves(), 0);
    EXPECT_EQ(readText(primary()), c.primaryBytes);
    EXPECT_EQ(readText(backup()), c.backupBytes);
    EXPECT_EQ(log.lines().size(), 1u);  // said once
  }
}

// A link that leads to itself cannot be opened even by root: a copy that is there, out of reach.
void makeUnreadable(const std::string& path) {
  fs::remove(path);
  fs::create_symlink(fs::path(path).filename(), path);
}

std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(SettingsFileTest, ACopyThatCannotBeReadIsNeitherMovedNorSavedOver) {
  const std::map<std::string, int32_t> old = {{"Coins", 3}};
  const std::map<std::string, int32_t> current = {{"Coins", 8}};
  struct Case {
    const char* name;
    bool primaryOut, backupOut;
    std::map<std::string, int32_t> inMemory;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"primary out of reach", true, false, old, "settings.txt can't be read"},
      {"last good copy out of reach", false, true, current, "settings.txt's last good copy can't be read"},
      {"both out of reach", true, true, {}, "settings.txt can't be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : entries(dir.path)) fs::remove(dir.path + "/" + name);
    saveTwice(old, current);
    if (c.primaryOut) makeUnreadable(primary());
    if (c.backupOut) makeUnreadable(backup());
    const std::vector<std::string> before = entries(dir.path);
    const std::string backupBytes = c.backupOut ? "" : readText(backup());
    log.clear();

    auto store = openStore(dir.path, &log);
    EXPECT_EQ(store->values(), c.inMemory);
    EXPECT_TRUE(store->readOnly());
    EXPECT_TRUE(store->progressAtRisk());  // the player is told
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(c.says), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("Too many levels of symbolic links"), std::string::npos);

    store->setInt("Coins", 99);
    EXPECT_FALSE(store->save());
    EXPECT_EQ(entries(dir.path), before);  // nothing moved aside, renamed or added
    if (c.primaryOut) {
      EXPECT_TRUE(fs::is_symlink(primary()));
    }
    if (!c.backupOut) {
      EXPECT_EQ(readText(backup()), backupBytes);
    }
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

TEST_F(SettingsFileTest, AFolderInTheWayOfASaveIsSetAsideAndTheSaveGoesOn) {
  for (const char* blocked : {"settings.txt.tmp", "settings.bak", "settings.txt"}) {
    SCOPED_TRACE(blocked);
    for (const std::string& name : entries(dir.path)) fs::remove_all(dir.path + "/" + name);
    saveTwice({{"Coins", 1}}, {{"Coins", 2}});
    const std::string path = dir.path + "/" + blocked;
    fs::remove(path);
    fs::create_directories(path + "/inside");
    log.clear();

    auto store = openStore(dir.path, &log);
    store->setInt("Coins", 7);
    ASSERT_TRUE(store->save()) << store->lastSaveError();
    ASSERT_TRUE(store->save());  // and again, with the way clear
    EXPECT_EQ(openStore(dir.path)->getInt("Coins"), 7);
    EXPECT_EQ(store->failedSaves(), 0);
    // The folder is kept, moved aside once and said so.
    int kept = 0;
    for (const std::string& name : entries(dir.path)) {
      if (name.rfind(std::string(blocked) + ".damaged-", 0) == 0) {
        ++kept;
        EXPECT_TRUE(fs::is_directory(dir.path + "/" + name + "/inside"));
      }
    }
    EXPECT_EQ(kept, 1);
    size_t said = 0;
    for (const LogLine& line : log.lines()) {
      said += line.text.find("Moved " + path + " aside") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(said, 1u);
    EXPECT_EQ(errorCount(log),
              std::string(blocked) == "settings.txt" ? 1u : 0u);  // a folder primary is damaged
  }
}

// A save that would change nothing on disk writes nothing: the files keep their inodes and the
// last good copy stays as it was. One that changes anything still goes the whole way.
TEST_F(SettingsFileTest, ASaveThatChangesNothingOnDiskWritesNothing) {
  const std::map<std::string, int32_t> old = {{"Coins", 1}}, current = {{"Coins", 2}};
  const std::string tmp = dir.path + "/settings.txt.tmp";
  auto inode = [](const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_ino) : -1LL;
  };
  struct Case {
    const char* name;
    bool primary, backup, leftoverTemp, fresh;  // on disk before; the store cleared before its save
    std::map<std::string, int32_t> change;      // set before the save
    bool written;
  };
  const std::vector<Case> cases = {
      {"the same values", true, true, false, false, {}, false},
      {"the same value set again", true, true, false, false, {{"Coins", 2}}, false},
      {"the same values, a temporary file left over", true, true, true, false, {}, false},
      {"the same values, no last good copy", true, false, false, false, {}, false},
      {"a changed value", true, true, false, false, {{"Coins", 3}}, true},
      {"a new key", true, true, false, false, {{"Gems", 0}}, true},
      {"fresh over stored values", true, true, false, true, {}, true},
      {"fresh over a last good copy only", false, true, false, true, {}, true},
      {"fresh with nothing stored", false, false, true, true, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : entries(dir.path)) fs::remove_all(dir.path + "/" + name);
    saveTwice(old, current);
    if (!c.primary) fs::remove(primary());
    if (!c.backup) fs::remove(backup());
    if (c.leftoverTemp) writeText(tmp, SettingsStore::serialize({{"Coins", 9}}));
    const std::string primaryBefore = c.primary ? readText(primary()) : "";
    const std::string backupBefore = c.backup ? readText(backup()) : "";
    const long long primaryInode = inode(primary()), backupInode = inode(backup());

    auto store = openStore(dir.path, &log);
    if (c.fresh) store->clear();
    for (const auto& [k, v] : c.change) store->setInt(k, v);
    const auto expected = store->values();
    ASSERT_TRUE(store->save());
    EXPECT_FALSE(store->dirty());
    EXPECT_EQ(openStore(dir.path)->values(), expected);
    EXPECT_EQ(store->storedValues(), expected);
    EXPECT_FALSE(fs::exists(tmp));
    if (c.written) {
      EXPECT_NE(inode(primary()), primaryInode);
      // The intact primary became the last good copy.
      if (c.primary) {
        EXPECT_EQ(readText(backup()), primaryBefore);
      }
    } else {
      EXPECT_EQ(inode(primary()), primaryInode);
      EXPECT_EQ(inode(backup()), backupInode);
      if (c.primary) {
        EXPECT_EQ(readText(primary()), primaryBefore);
      }
      if (c.backup) {
        EXPECT_EQ(readText(backup()), backupBefore);
      }
    }
  }
  // Nothing to keep in a data folder not made yet: the folder is still made.
  const std::string nested = dir.path + "/not/yet";
  ASSERT_TRUE(openStore(nested)->save());
  EXPECT_TRUE(fs::is_regular_file(nested + "/settings.txt"));
}

TEST_F(SettingsFileTest, NothingIsSavedThatCouldNotBeReadBack) {
  {
    auto store = openStore(dir.path);
    store->setInt("Coins", 1);
    ASSERT_TRUE(store->save());
  }
  auto store = openStore(dir.path, &log);
  // Each key is over 1000 characters, so 1200 of them come to more than 1.2 million bytes, past
  // the limit of 1048576. The number at the end keeps the keys distinct. Setting them is accepted;
  // it is the save that refuses.
  for (int i = 0; i < 1200; ++i) store->setInt(std::string(1000, 'k') + std::to_string(i), i);
  EXPECT_FALSE(store->save());
  EXPECT_EQ(store->failedSaves(), 1);
  EXPECT_NE(store->lastSaveError().find("more than may be saved (1048576)"), std::string::npos)
      << store->lastSaveError();
  EXPECT_EQ(errorCount(log), 1u);
  // The size is checked before the files are replaced, so the earlier save still loads.
  EXPECT_EQ(openStore(dir.path)->values(), (std::map<std::string, int32_t>{{"Coins", 1}}));
}

TEST(SettingsStoreParse, RejectsMalformedEntriesEvenWithAValidChecksum) {
  // Rebuild the checksum line so only the body is wrong.
  auto seal = [](const std::string& body, size_t count) {
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a 64
    // Goes through unsigned char, since a signed char above 127 would be sign-extended and change
    // the hash.
    for (unsigned char c : body) h = (h ^ c) * 0x100000001b3ull;
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return body + "end " + std::to_string(count) + " " + buf + "\n";
  };
  const std::string head = "pocket-clinic-settings 1\n";
  // Proves that `seal` agrees with the serializer. Without this, the cases below could be rejected
  // for a bad checksum and not for the fault each one names.
  ASSERT_EQ(seal(head + "a\t1\n", 1), SettingsStore::serialize({{"a", 1}}));
  const std::vector<std::string> bad = {
      seal(head + "a\t1\n", 2),            // count disagrees
      seal(head + "a\t1\na\t2\n", 2),      // duplicate key
      seal(head + "a\t2147483648\n", 1),   // out of range
      seal(head + "a\t-2147483649\n", 1),  // out of range
      seal(head + "a\t+1\n", 1),
      seal(head + "a\t 1\n", 1),
      seal(head + "a\t1x\n", 1),
      seal(head + "a\t\n", 1),
      seal(head + "a1\n", 1),             // no tab
      seal(head + "a\t1\t2\n", 1),        // two tabs
      seal(head + "a\\q\t1\n", 1),        // unknown escape
      seal(head + "a\\\t1\n", 1),         // dangling escape
      seal("other-format 1\na\t1\n", 1),  // wrong header
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    EXPECT_FALSE(SettingsStore::parse(bad[i]).has_value()) << "case " << i;
  }
}

TEST(SettingsStoreMemory, SaveKeepsLastGoodCopyAndRecovers) {
  Log log;
  log.setEcho(false);
  auto backend = std::make_unique<MemorySettingsBackend>();
  // Taken before the backend is moved into the store, which then owns it; the pointer is good for
  // as long as `store` lives.
  MemorySettingsBackend* raw = backend.get();
  SettingsStore store(std::move(backend), &log);
  store.setInt("A", 1);
  ASSERT_TRUE(store.save());
  store.setInt("A", 2);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(SettingsStore::parse(*raw->backup), (std::map<std::string, int32_t>{{"A", 1}}));
  // Damages the primary while the store is open. The next save has to examine the primary before
  // moving it to the backup; otherwise "junk" would replace the good copy with A = 1.
  raw->primary = "junk";
  store.setInt("A", 3);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(SettingsStore::parse(*raw->backup), (std::map<std::string, int32_t>{{"A", 1}}));
  EXPECT_TRUE(log.lines().empty());
}

TEST(SettingsDataDirectory, PicksExplicitThenEnvironment) {
  // Puts the variable back when the test ends, so that later tests in the same process see the
  // environment they started with. An empty `saved` means it was not set, which is restored by
  // unsetting it and not by setting an empty value.
  struct EnvGuard {
    explicit EnvGuard(const char* n) : name(n) {
      // Copies the text, because the pointer from getenv may not stay valid once the variable is
      // changed.
      if (const char* v = std::getenv(n)) saved = v;
    }
    ~EnvGuard() {
      if (saved)
        ::setenv(name, saved->c_str(), 1);
      else
        ::unsetenv(name);
    }
    const char* name;
    std::optional<std::string> saved;
  };
  EnvGuard a("POCKET_CLINIC_DATA_DIR"), b("XDG_DATA_HOME"), c("HOME");
  ::setenv("POCKET_CLINIC_DATA_DIR", "/d/pc", 1);
  ::setenv("XDG_DATA_HOME", "/x", 1);
  ::setenv("HOME", "/h", 1);
  // All three variables are set here and are then taken away one by one, so each check shows which
  // source comes next.
  EXPECT_EQ(defaultDataDirectory("pocket-clinic", "POCKET_CLINIC_DATA_DIR", "/explicit"), "/explicit");
  EXPECT_EQ(defaultDataDirectory("pocket-clinic", "POCKET_CLINIC_DATA_DIR"), "/d/pc");
  ::unsetenv("POCKET_CLINIC_DATA_DIR");
  // The application name is appended to this shared folder, whereas the program's own variable is
  // used exactly as given.
  EXPECT_EQ(defaultDataDirectory("pocket-clinic", "POCKET_CLINIC_DATA_DIR"), "/x/pocket-clinic");
  ::setenv("XDG_DATA_HOME", "relative", 1);  // ignored, as XDG asks
  EXPECT_EQ(defaultDataDirectory("pocket-clinic", "POCKET_CLINIC_DATA_DIR"), "/h/.local/share/pocket-clinic");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(defaultDataDirectory("pocket-clinic", "POCKET_CLINIC_DATA_DIR"), "/h/.local/share/pocket-clinic");
}

}  // namespace
}  // namespace engine
