// Broken run-time files, one row each: start-up gives exactly the error the
// game gives (or none, for the level file), skips the later start-up steps,
// and the game then runs ticks and frames without crashing.
#include "base/platform_error.h"
#include "platform/file_lookup.h"
#include "session/main_form.h"
#include "state/virtual_keys.h"
#include "support/read_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Where start-up stops: in the pictures (nothing after them is set), at the
// dialogue line (pictures, HUD values and level are in place), or nowhere.
enum class Stops { InPictures, AtDialogue, Nowhere };

struct BadFileCase {
    const char* name;
    // The game path of the file to break.
    const char* game_path;
    std::function<void(const fs::path& file)> damage;
    // The first and only start-up error, UTF-8; empty for none.
    std::string error;
    Stops stops;
    // Set when the row needs the process to be unable to read a chmod 000 file.
    bool needs_permissions = false;
    int frames = 3;
};

// Test listings show the row's name rather than its bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << p;
}

// Overwrites a little-endian 32-bit field of a file.
std::function<void(const fs::path&)> patch_u32(std::size_t offset, std::uint32_t value) {
    return [offset, value](const fs::path& p) {
        std::string b = test_files::read_file(p);
        ASSERT_GE(b.size(), offset + 4) << p;
        for (int i = 0; i < 4; ++i) {
            b[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        write_bytes(p, b);
    };
}

std::function<void(const fs::path&)> keep_first(std::size_t bytes) {
    return
        [bytes](const fs::path& p) { write_bytes(p, test_files::read_file(p).substr(0, bytes)); };
}

void remove_file(const fs::path& p) {
    fs::remove(p);
}

void folder_instead(const fs::path& p) {
    fs::remove(p);
    fs::create_directory(p);
}

void half_the_pixels(const fs::path& p) {
    const std::string b = test_files::read_file(p);
    write_bytes(p, b.substr(0, 54 + (b.size() - 54) / 2));
}

void wrong_magic(const fs::path& p) {
    std::string b = test_files::read_file(p);
    b[0] = 'X';
    b[1] = 'Y';
    write_bytes(p, b);
}

void no_permissions(const fs::path& p) {
    fs::permissions(p, fs::perms::none);
}

// 50 MB without a carriage return: all of it is the line.
void fifty_megabyte_line(const fs::path& p) {
    write_bytes(p, std::string(50'000'000, 'a'));
}

void binary_garbage(const fs::path& p) {
    std::string b(4096, '\0');
    std::uint32_t x = 2463534242u;
    for (char& ch : b) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        ch = static_cast<char>(x & 0xFF);
    }
    // A few well-formed lines among the noise still count.
    write_bytes(p, b + "\n[Allg]\npos_x=7\n" + b);
}

const char* const FirstPicture = "pics\\enemy\\bobba\\enemy1.bmp";
const char* const HudPicture = "pics\\gfx\\HUD.bmp";
const char* const GroundPicture = "pics\\town\\ground.bmp";
const char* const LastPicture = "pics\\velmo\\punch\\4_6.bmp";
const std::string Invalid = "Bitmap ist ungültig";

std::vector<BadFileCase> cases() {
    return {
        {"MissingFirstPicture", FirstPicture, remove_file,
         "Datei pics\\enemy\\bobba\\enemy1.bmp kann nicht geöffnet werden", Stops::InPictures},
        {"ZeroSizePicture", HudPicture, keep_first(0), Invalid, Stops::InPictures},
        {"PictureCutInItsHeader", FirstPicture, keep_first(30), Invalid, Stops::InPictures},
        {"PictureCutInItsPixels", LastPicture, half_the_pixels, Invalid, Stops::InPictures},
        {"PictureWithWrongMagic", GroundPicture, wrong_magic, Invalid, Stops::InPictures},
        {"PictureWithNegativeWidth", HudPicture, patch_u32(18, 0xFFFFFFD8u), Invalid,
         Stops::InPictures},
        {"PictureWithEnormousSize", HudPicture,
         [](const fs::path& p) {
             patch_u32(18, 100'000)(p);
             patch_u32(22, 100'000)(p);
         },
         Invalid, Stops::InPictures},
        {"PictureWithZeroHeight", GroundPicture, patch_u32(22, 0), Invalid, Stops::InPictures},
        {"FolderWherePictureShouldBe", GroundPicture, folder_instead,
         "Datei pics\\town\\ground.bmp kann nicht geöffnet werden", Stops::InPictures},
        {"UnreadablePicture", LastPicture, no_permissions,
         "Datei pics\\velmo\\punch\\4_6.bmp kann nicht geöffnet werden", Stops::InPictures, true},
        {"MissingDialogueFile", "data\\npc.txt", remove_file, "Datei nicht gefunden",
         Stops::AtDialogue},
        {"FolderWhereDialogueFileShouldBe", "data\\npc.txt", folder_instead, "", Stops::AtDialogue},
        {"UnreadableDialogueFile", "data\\npc.txt", no_permissions, "", Stops::AtDialogue, true},
        {"FiftyMegabyteDialogueLine", "data\\npc.txt", fifty_megabyte_line, "", Stops::Nowhere,
         false, 1},
        {"ZeroSizeDialogueFile", "data\\npc.txt", keep_first(0), "", Stops::Nowhere},
        {"LevelFileOfBinaryGarbage", "data\\test.ini", binary_garbage, "", Stops::Nowhere},
        {"MissingLevelFile", "data\\test.ini", remove_file, "", Stops::Nowhere},
        {"FolderWhereLevelFileShouldBe", "data\\test.ini", folder_instead, "", Stops::Nowhere},
        {"UnreadableLevelFile", "data\\test.ini", no_permissions, "", Stops::Nowhere, true},
    };
}

// A copy of the committed run-time files in a fresh folder.
class BadFile : public ::testing::TestWithParam<BadFileCase> {
  protected:
    void SetUp() override { test_files::copy_game_files(root_); }
    const test_files::TempFolder folder_;
    const fs::path& root_ = folder_.path();
};

TEST_P(BadFile, StartUpReportsWhatTheGameReportsAndTheGameRunsOn) {
    const BadFileCase& c = GetParam();
    const std::optional<fs::path> file = find_game_file(c.game_path, root_);
    ASSERT_TRUE(file) << c.game_path << " is not among the committed run-time files";
    c.damage(*file);
    if (c.needs_permissions && std::ifstream(*file).is_open()) {
        GTEST_SKIP() << "this process reads " << *file
                     << " despite mode 000 (running as root), so the row cannot be shown";
    }

    const test_files::CurrentDirectory here(root_);
    GameState state;
    std::vector<std::string> errors;
    TForm1 form(state, [&errors](const std::string& m) { errors.push_back(m); });
    form.show(0);

    if (c.stops == Stops::AtDialogue) {
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[1]);
        if (!c.error.empty()) {
            EXPECT_EQ(errors[0], c.error);
        } else {
            EXPECT_NE(errors[0].find("data\\npc.txt"), std::string::npos) << errors[0];
        }
    } else if (c.error.empty()) {
        EXPECT_TRUE(errors.empty()) << errors[0];
    } else {
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[1]);
        EXPECT_EQ(errors[0], c.error);
    }
    switch (c.stops) {
    case Stops::InPictures:
        EXPECT_EQ(state.Health, 0) << "the steps after the pictures must not run";
        EXPECT_EQ(form.Caption, "Form1");
        break;
    case Stops::AtDialogue:
        EXPECT_EQ(state.Health, 150);
        EXPECT_EQ(state.DialogText, "");
        EXPECT_EQ(form.Caption, "Form1");
        break;
    case Stops::Nowhere:
        EXPECT_EQ(state.Health, 150);
        EXPECT_EQ(form.Caption, state.DialogText);
        break;
    }
    if (std::string(c.name) == "FiftyMegabyteDialogueLine") {
        EXPECT_EQ(state.DialogText.size(), 50'000'000u);
    }

    // The game runs on: ticks with keys held and frames, each flipped.
    errors.clear();
    form.FormKeyDown(VkRight);
    form.FormKeyDown(VkS);
    for (int i = 1; i <= 3; ++i) {
        form.dispatch([&form] { form.Timer1Timer(); });
    }
    for (int i = 0; i < c.frames; ++i) {
        form.dispatch([&form, i] { form.DXTimer1Timer(400'000 + i * 16'667); });
    }
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(form.DXDraw1.flip_count(), c.frames);
}

INSTANTIATE_TEST_SUITE_P(RunTimeFiles, BadFile, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<BadFileCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
