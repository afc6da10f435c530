// The options menu in a window's loop: Escape or a controller's Start opens
// it, keys and buttons move through it, and what it changes takes effect in
// the window, the session and the form at once and is written to the
// settings file. While it is open the game holds still and sees none of its
// keys. A level chosen in it waits for the loop to play it.
#pragma once

#include "app/levels_folder.h"
#include "app/options_menu.h"
#include "app/settings_file.h"
#include "app/window_contract.h"
#include "backend/common/window_event.h"
#include "session/main_form.h"
#include "session/session.h"
#include "state/virtual_keys.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>

template <OptionsMenuWindow Window> class WindowMenu {
  public:
    // `allowed` false (a replay): Escape stays a key as any other. The
    // Levels screen lists `levels_folder` as it is when the menu opens.
    WindowMenu(Window& window, Settings settings, std::set<std::string> from_flags, bool allowed,
               MenuHost host = MenuHost::Window,
               std::optional<std::filesystem::path> levels_folder = std::nullopt)
        : window_(window), settings_(std::move(settings)), from_flags_(std::move(from_flags)),
          host_(host), levels_folder_(std::move(levels_folder)) {
        window_.allow_menu(allowed);
    }

    bool open() const { return menu_.has_value(); }
    // The level the player chose since the last call (empty: the town), or
    // none.
    std::optional<std::filesystem::path> take_chosen() { return std::exchange(chosen_, {}); }
    // The settings as the menu last left them.
    const Settings& settings() const { return settings_; }

    // Takes the menu's events (true); false for an event of the game.
    // `saves` writes the changed lines: a SettingsSaves, or anything with
    // its save().
    template <class Saves>
    bool take(const WindowEvent& e, GameSession& session, TForm1& form, Saves& saves) {
        switch (e.kind) {
        case WindowEvent::Kind::OpenMenu:
            // The full-screen key may have changed it since.
            settings_.fullscreen = window_.fullscreen();
            menu_.emplace(settings_, from_flags_, window_.display_count(), host_,
                          list_levels(levels_folder_));
            session.set_held(true);
            window_.set_menu(menu_page(*menu_));
            return true;
        case WindowEvent::Kind::MenuKey:
            if (menu_) {
                press(menu_->key(e.code, e.mods), session, form, saves);
            }
            return true;
        case WindowEvent::Kind::MenuButton:
            if (menu_) {
                press(menu_->button(static_cast<PadButton>(e.code)), session, form, saves);
            }
            return true;
        case WindowEvent::Kind::MenuLine:
            if (menu_) {
                // A click outside the panel closes the menu.
                MenuResult outside;
                outside.close = true;
                press(e.code < 0 ? outside : menu_->choose(static_cast<std::size_t>(e.code)),
                      session, form, saves);
            }
            return true;
        case WindowEvent::Kind::KeyDown:
            // A controller's keys while the menu is open: their release
            // is the menu's too.
            if (menu_) {
                held_back_.insert(e.key);
            }
            return menu_.has_value();
        case WindowEvent::Kind::KeyUp:
            return held_back_.erase(e.key) > 0;
        default:
            return false;
        }
    }

  private:
    template <class Saves>
    void press(const MenuResult& r, GameSession& session, TForm1& form, Saves& saves) {
        if (!r.writes.empty()) {
            saves.save(r.writes);
        }
        if (r.changed) {
            const Settings& next = menu_->settings();
            window_.set_bindings(next.bindings);
            if (next.scale != settings_.scale || next.scale_factor != settings_.scale_factor) {
                window_.set_scale(next.scale, next.scale_factor);
            }
            if (next.fullscreen != window_.fullscreen()) {
                window_.toggle_fullscreen();
            }
            session.set_pause_unfocused(next.pause_unfocused);
            form.set_debug_texts(next.debug_texts);
            settings_ = next;
        }
        if (r.play) {
            chosen_ = r.play;
        }
        if (r.close) {
            menu_.reset();
            session.set_held(false);
            window_.set_menu(std::nullopt);
        } else {
            window_.set_menu(menu_page(*menu_));
        }
    }

    Window& window_;
    Settings settings_;
    std::set<std::string> from_flags_;
    MenuHost host_;
    std::optional<std::filesystem::path> levels_folder_;
    std::optional<std::filesystem::path> chosen_;
    std::optional<OptionsMenu> menu_;
    std::set<VirtualKey> held_back_;
};
