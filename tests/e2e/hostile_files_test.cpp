// Hostile run-time files, one row each, against the game binary: a device, a
// FIFO, links to either, files far larger than any real one, and small
// pictures that claim huge ones. Each row gives the line the game must print
// and shows its memory bounded by the kernel's count of the child's peak
// resident memory. A FIFO would hang an unguarded read, so every run has a
// time limit as a safety net; no outcome depends on timing.
#include "content/sprite_catalogue.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

// The pictures' budget and what the rest of the game and the decoding of
// one picture may take beside it; the sanitizers' shadow memory and
// quarantine need more.
constexpr long BudgetKib = 256 * 1024;
constexpr long MarginKib = (Sanitized ? 512 : 160) * 1024;

void put_u16(std::string& b, std::uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
}

void put_u32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

// A bottom-up RLE bitmap of `bits` (4 or 8) with a full colour table, index
// 1 white (the key colour) and the others grey, and the given pixel codes.
std::string rle_bitmap(int width, int height, int bits, const std::string& codes) {
    const std::uint32_t colours = 1u << bits;
    const std::uint32_t offset = 14 + 40 + colours * 4;
    std::string b = "BM";
    put_u32(b, offset + static_cast<std::uint32_t>(codes.size()));
    put_u32(b, 0);
    put_u32(b, offset);
    put_u32(b, 40);
    put_u32(b, static_cast<std::uint32_t>(width));
    put_u32(b, static_cast<std::uint32_t>(height));
    put_u16(b, 1);
    put_u16(b, static_cast<std::uint16_t>(bits));
    put_u32(b, bits == 8 ? 1 : 2);
    put_u32(b, static_cast<std::uint32_t>(codes.size()));
    for (int i = 0; i < 4; ++i) {
        put_u32(b, 0);
    }
    for (std::uint32_t i = 0; i < colours; ++i) {
        const auto grey = static_cast<char>(i == 1 ? 255 : i * 255 / (colours - 1) / 2);
        b += {grey, grey, grey, 0};
    }
    return b + codes;
}

// 4096 by 4096 pixels claimed in a kilobyte: the pixels end at once.
std::string rle8_claim() {
    return rle_bitmap(4096, 4096, 8, std::string("\0\1", 2));
}

// 4096 by 4096 pixels alternating white and black, at two bytes for every
// 254 pixels: the most drawable runs a picture can have.
std::string rle4_checkerboard() {
    std::string row;
    for (int left = 4096; left > 0; left -= 254) {
        row += static_cast<char>(std::min(left, 254));
        row += '\x10';
    }
    row += std::string("\0\0", 2);
    std::string codes;
    for (int y = 0; y < 4096; ++y) {
        codes += row;
    }
    return rle_bitmap(4096, 4096, 4, codes + std::string("\0\1", 2));
}

struct HostileCase {
    const char* name;
    // Makes the hostile file in the game folder; returns false (with a
    // reason in `skip`) when this system cannot.
    std::function<bool(const test_files::TempFolder& game, std::string& skip)> make;
    // A line the game must print, whole ("GAME/" stands for the game
    // folder).
    std::string line;
    // The run; with --list-keys the line is the first of the output.
    std::vector<std::string> args = {"--headless", "--ticks", "2"};
    // A tighter bound on the peak resident memory than the pictures' budget,
    // in KiB, where the row has one.
    long budget_kib = 0;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

const char* const FirstPicture = "pics\\enemy\\bobba\\enemy1.bmp";
const char* const LevelFile = "data\\test.ini";
const char* const DialogueFile = "data\\npc.txt";

const char* const SettingsFile = "towngame.ini";
constexpr std::size_t MaxReplayBytes = std::size_t{64} << 20;
const std::vector<std::string> ListKeys = {"--list-keys", "--settings", SettingsFile};

std::string settings_refused(const std::string& reason) {
    return "towngame: cannot read the settings file GAME/towngame.ini: " + reason +
           "; using the defaults";
}

const std::string InvalidPicture = "error: Bitmap ist ungültig.";
const std::string LevelNotAFile =
    "towngame: the level file data\\test.ini is read as empty: not an ordinary file";
const std::string DialogueNotAFile =
    "error: Datei data\\npc.txt kann nicht gelesen werden (keine gewöhnliche Datei)";

std::function<bool(const test_files::TempFolder&, std::string&)> link_to(const char* game_path,
                                                                         const char* target) {
    return [game_path, target](const test_files::TempFolder& g, std::string&) {
        const fs::path p = g.disk_path(game_path);
        fs::remove(p);
        fs::create_symlink(target, p);
        return true;
    };
}

std::function<bool(const test_files::TempFolder&, std::string&)> fifo_at(const char* game_path) {
    return [game_path](const test_files::TempFolder& g, std::string&) {
        const fs::path p = g.disk_path(game_path);
        fs::remove(p);
        return mkfifo(p.c_str(), 0644) == 0;
    };
}

// A FIFO elsewhere, linked to from the game path.
std::function<bool(const test_files::TempFolder&, std::string&)>
link_to_fifo(const char* game_path) {
    return [game_path](const test_files::TempFolder& g, std::string&) {
        const fs::path fifo = g.path() / "elsewhere.fifo";
        const fs::path p = g.disk_path(game_path);
        fs::remove(p);
        fs::create_symlink(fifo, p);
        return mkfifo(fifo.c_str(), 0644) == 0;
    };
}

std::function<bool(const test_files::TempFolder&, std::string&)>
zero_device_at(const char* game_path) {
    return [game_path](const test_files::TempFolder& g, std::string& skip) {
        const fs::path p = g.disk_path(game_path);
        fs::remove(p);
        if (mknod(p.c_str(), S_IFCHR | 0644, makedev(1, 5)) != 0) {
            skip = std::string("cannot make a device node here: ") + std::strerror(errno);
            return false;
        }
        return true;
    };
}

std::vector<HostileCase> cases() {
    return {
        {"PictureLinkedToDevZero", link_to(FirstPicture, "/dev/zero"), InvalidPicture},
        {"PictureIsADevice", zero_device_at(FirstPicture), InvalidPicture},
        {"PictureIsAFifo", fifo_at(FirstPicture), InvalidPicture},
        {"PictureLinkedToAFifo", link_to_fifo(FirstPicture), InvalidPicture},
        {"LevelLinkedToDevZero", link_to(LevelFile, "/dev/zero"), LevelNotAFile},
        {"LevelIsAFifo", fifo_at(LevelFile), LevelNotAFile},
        {"DialogueLinkedToDevZero", link_to(DialogueFile, "/dev/zero"), DialogueNotAFile},
        {"DialogueIsAFifo", fifo_at(DialogueFile), DialogueNotAFile},
        {"DialogueLinkedToAFifo", link_to_fifo(DialogueFile), DialogueNotAFile},
        {"HundredMegabyteLevelFile",
         [](const test_files::TempFolder& g, std::string&) {
             // Sparse: refused from its size, before a byte is read.
             fs::resize_file(g.disk_path(LevelFile), 100 << 20);
             return true;
         },
         "towngame: the level file data\\test.ini is read as empty: larger than 1 MiB"},
        {"MegabyteOfUnusedLevelKeys",
         [](const test_files::TempFolder& g, std::string&) {
             std::string text = "[Stone]\n";
             for (int i = 0; text.size() < (1 << 20) - 32; ++i) {
                 text += "k" + std::to_string(i) + "=1\n";
             }
             g.write(LevelFile, text);
             return true;
         },
         ""},
        {"SettingsLinkedToDevZero", link_to(SettingsFile, "/dev/zero"),
         settings_refused("not an ordinary file"), ListKeys},
        {"SettingsIsADevice", zero_device_at(SettingsFile),
         settings_refused("not an ordinary file"), ListKeys},
        {"SettingsIsAFifo", fifo_at(SettingsFile), settings_refused("not an ordinary file"),
         ListKeys},
        {"SettingsLinkedToAFifo", link_to_fifo(SettingsFile),
         settings_refused("not an ordinary file"), ListKeys},
        {"HundredMegabyteSettingsFile",
         [](const test_files::TempFolder& g, std::string&) {
             g.write(SettingsFile, "key_up = W\n");
             fs::resize_file(g.disk_path(SettingsFile), 100 << 20);
             return true;
         },
         settings_refused("larger than 1 MiB"), ListKeys},
        {"SettingsWithAByteOrderMark",
         [](const test_files::TempFolder& g, std::string&) {
             g.write(SettingsFile, "\xEF\xBB\xBFkey_up = W\n");
             return true;
         },
         "up: keys W; buttons dpup", ListKeys},
        {"SettingsWithANulByte",
         [](const test_files::TempFolder& g, std::string&) {
             g.write(SettingsFile, std::string("key_up = W\0X\n", 13));
             return true;
         },
         "towngame: GAME/towngame.ini:1: a NUL byte in \"key_up = W\\x00X\"; ignored", ListKeys},
        // The largest replay: the file and 16 bytes an event beside the
        // game's own few megabytes, not copies of the list.
        {"SixtyFourMebibyteReplay",
         [](const test_files::TempFolder& g, std::string&) {
             const std::string line = "0 down 39\n";
             std::string text;
             text.reserve(MaxReplayBytes);
             while (text.size() + line.size() <= MaxReplayBytes) {
                 text += line;
             }
             g.write("replay.txt", text);
             return true;
         },
         "",
         {"--headless", "--ticks", "1", "--input", "replay.txt"},
         static_cast<long>(MaxReplayBytes / 1024 + MaxReplayBytes / 10 * 16 / 1024) + 32 * 1024},
        // A 44-byte level whose stones lie far apart: the map is drawn in
        // bands, so that only its PNG rows (3 bytes a pixel) are held whole.
        {"MapOfALevelWithStonesFarApart",
         [](const test_files::TempFolder& g, std::string&) {
             g.write(LevelFile, "[Stone]\nX1=205\nY1=100\nT1=1\nX2=-1\nY2=-1\nT2=1\n");
             return true;
         },
         "towngame: map of 8170 x 4075 pixels saved to GAME/map.png",
         {"--map", "map.png"},
         8170L * 4075 * 3 / 1024 + 48 * 1024},
        {"EveryPictureClaims4096By4096InAKilobyte",
         [](const test_files::TempFolder& g, std::string&) {
             const std::string claim = rle8_claim();
             for (const CatalogueEntry& e : sprite_catalogue()) {
                 g.write(e.path, claim);
             }
             return true;
         },
         InvalidPicture},
        {"CheckerboardRle4PictureOfMostRuns",
         [](const test_files::TempFolder& g, std::string&) {
             g.write(FirstPicture, rle4_checkerboard());
             return true;
         },
         ""},
    };
}

class HostileFile : public ::testing::TestWithParam<HostileCase> {
  protected:
    void SetUp() override { test_files::copy_game_files(game_.path()); }
    const test_files::TempFolder game_;
};

TEST_P(HostileFile, GivesTheGamesOutcomeInBoundedMemory) {
    const HostileCase& c = GetParam();
    std::string skip;
    if (!c.make(game_, skip)) {
        GTEST_SKIP() << skip;
    }
    std::vector<std::string> argv = {TOWNGAME_BINARY};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const child_process::Finished f =
        child_process::finish(child_process::start(argv, game_.path()), std::chrono::seconds(120),
                              4 * (BudgetKib + MarginKib));
    ASSERT_TRUE(f.ended) << "still running after the time limit:\n" << f.output;
    ASSERT_FALSE(f.killed_by_limit)
        << "resident memory passed " << 4 * (BudgetKib + MarginKib) << " KiB:\n"
        << f.output;
    EXPECT_EQ(f.exit_code, 0) << f.output;
    std::string line = c.line;
    if (line.find("GAME/") != std::string::npos) {
        line.replace(line.find("GAME/"), 5, game_.path().string() + "/");
    }
    if (std::find(c.args.begin(), c.args.end(), "--list-keys") != c.args.end()) {
        EXPECT_EQ(f.output.substr(0, f.output.find('\n') + 1), line + "\n") << f.output;
    } else if (line.empty()) {
        EXPECT_EQ(f.output, "");
    } else {
        EXPECT_EQ(f.output, line + "\n");
    }
    EXPECT_LT(f.peak_rss_kib, BudgetKib + MarginKib) << "peak resident memory in KiB";
    if (c.budget_kib > 0 && !Sanitized) {
        EXPECT_LT(f.peak_rss_kib, c.budget_kib) << "peak resident memory in KiB";
    }
    std::printf("[ memory   ] %s: peak resident %ld MiB\n", c.name, f.peak_rss_kib / 1024);
}

INSTANTIATE_TEST_SUITE_P(RunTimeFiles, HostileFile, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<HostileCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
