// The XDG base folders: the variable when it is an absolute path, else its
// place below a home that is set and not empty, else none.
#include "app/xdg_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

TEST(XdgFolders, TheVariableWhenAbsoluteElseBelowHome) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no XDG folders: it has its own (platform/user_folders.h)";
#endif
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<std::filesystem::path> config;
        std::optional<std::filesystem::path> data;
    };
    const std::vector<Case> cases = {
        {{{"HOME", "/home/p"}}, "/home/p/.config", "/home/p/.local/share"},
        {{{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}},
         "/cfg",
         "/data"},
        // Empty and relative values are not taken.
        {{{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}},
         "/home/p/.config",
         "/home/p/.local/share"},
        {{{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", "./data"}},
         "/home/p/.config",
         "/home/p/.local/share"},
        // An absolute value needs no home.
        {{{"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}}, "/cfg", "/data"},
        {{{"HOME", ""}, {"XDG_CONFIG_HOME", "/cfg"}}, "/cfg", std::nullopt},
        {{{"HOME", ""}}, std::nullopt, std::nullopt},
        {{}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto env = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        std::string shown;
        for (const auto& [name, value] : c.env) {
            shown += name + "=\"" + value + "\" ";
        }
        EXPECT_EQ(xdg_config_home(env), c.config) << shown;
        EXPECT_EQ(xdg_data_home(env), c.data) << shown;
    }
}
