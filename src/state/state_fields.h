// Every field of GameState by name, in declared order, for the state dump,
// tests and tools that must see the whole record. The list is checked
// against the record when compiled: a field missing from it, or named twice,
// fails the build.
#pragma once

#include "state/game_state.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

// One entry of the list: a field's name and where it is in the record.
template <typename T> struct StateField {
    const char* name;
    T GameState::*member;
};

template <typename T> constexpr StateField<T> state_field(const char* name, T GameState::*member) {
    return {name, member};
}

#define TOWNGAME_STATE_FIELD(field) state_field(#field, &GameState::field)
inline constexpr std::tuple StateFields{
    TOWNGAME_STATE_FIELD(Health),         TOWNGAME_STATE_FIELD(HealthMax),
    TOWNGAME_STATE_FIELD(SecondBar),      TOWNGAME_STATE_FIELD(SecondBarMax),
    TOWNGAME_STATE_FIELD(TextPenX),       TOWNGAME_STATE_FIELD(GlyphIndex),
    TOWNGAME_STATE_FIELD(PunchDX),        TOWNGAME_STATE_FIELD(PunchDY),
    TOWNGAME_STATE_FIELD(ScrollX),        TOWNGAME_STATE_FIELD(ScrollY),
    TOWNGAME_STATE_FIELD(PlayerX),        TOWNGAME_STATE_FIELD(PlayerY),
    TOWNGAME_STATE_FIELD(OnStone),        TOWNGAME_STATE_FIELD(MoveDir),
    TOWNGAME_STATE_FIELD(Facing),         TOWNGAME_STATE_FIELD(OnStoneIndex),
    TOWNGAME_STATE_FIELD(EnemyFrame),     TOWNGAME_STATE_FIELD(WalkFrame),
    TOWNGAME_STATE_FIELD(ActionFrame),    TOWNGAME_STATE_FIELD(Speed),
    TOWNGAME_STATE_FIELD(RunTicks),       TOWNGAME_STATE_FIELD(AnimMode),
    TOWNGAME_STATE_FIELD(HeldPunch),      TOWNGAME_STATE_FIELD(HeldJump),
    TOWNGAME_STATE_FIELD(Jumping),        TOWNGAME_STATE_FIELD(Punching),
    TOWNGAME_STATE_FIELD(HeldUp),         TOWNGAME_STATE_FIELD(HeldDown),
    TOWNGAME_STATE_FIELD(HeldLeft),       TOWNGAME_STATE_FIELD(HeldRight),
    TOWNGAME_STATE_FIELD(Idle),           TOWNGAME_STATE_FIELD(DialogText),
    TOWNGAME_STATE_FIELD(StoneX),         TOWNGAME_STATE_FIELD(StoneY),
    TOWNGAME_STATE_FIELD(StoneT),         TOWNGAME_STATE_FIELD(WallX),
    TOWNGAME_STATE_FIELD(WallY),          TOWNGAME_STATE_FIELD(WallT),
    TOWNGAME_STATE_FIELD(WallG),          TOWNGAME_STATE_FIELD(EnemyX),
    TOWNGAME_STATE_FIELD(EnemyY),         TOWNGAME_STATE_FIELD(EnemyT),
    TOWNGAME_STATE_FIELD(EnemyE),         TOWNGAME_STATE_FIELD(EnemyS),
    TOWNGAME_STATE_FIELD(EnemyWentUp),    TOWNGAME_STATE_FIELD(EnemyWentLeft),
    TOWNGAME_STATE_FIELD(EnemyWentRight), TOWNGAME_STATE_FIELD(EnemyWentDown),
};
#undef TOWNGAME_STATE_FIELD

// Calls int_field(name, int&) / flag_field(name, bool&) / text_field(name,
// std::string&) for each scalar, then table(name, IntTable&) and
// flags(name, FlagTable&) for each table, all in declared order.
template <typename State, typename Visitor> void visit_state_fields(State& s, Visitor&& v) {
    const auto visit = [&](const char* name, auto& value) {
        using Field = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<Field, std::int32_t>) {
            v.int_field(name, value);
        } else if constexpr (std::is_same_v<Field, bool>) {
            v.flag_field(name, value);
        } else if constexpr (std::is_same_v<Field, std::string>) {
            v.text_field(name, value);
        } else if constexpr (std::is_same_v<Field, IntTable>) {
            v.table(name, value);
        } else {
            static_assert(std::is_same_v<Field, FlagTable>,
                          "a state field of a type no visitor takes");
            v.flags(name, value);
        }
    };
    std::apply([&](const auto&... f) { (visit(f.name, s.*f.member), ...); }, StateFields);
}

namespace state_fields_check {

// Converts to any field's type, so that counting the initializers GameState
// takes counts its fields (the record is an aggregate of plain fields; a
// C array among them would be counted by element and fail the check).
struct AnyField {
    template <typename T> operator T() const;
};

template <typename Record, typename... Initializers> constexpr std::size_t field_count() {
    if constexpr (requires { Record{Initializers{}..., AnyField{}}; }) {
        return field_count<Record, Initializers..., AnyField>();
    } else {
        return sizeof...(Initializers);
    }
}

template <typename A, typename B>
constexpr bool same_field(const StateField<A>& a, const StateField<B>& b) {
    if constexpr (std::is_same_v<A, B>) {
        return a.member == b.member;
    } else {
        return false;
    }
}

// How many entries name the field that `a` names.
template <typename T> constexpr int times_listed(const StateField<T>& a) {
    return std::apply([&](const auto&... b) { return (0 + ... + (same_field(a, b) ? 1 : 0)); },
                      StateFields);
}

constexpr bool fields_distinct() {
    return std::apply([](const auto&... a) { return ((times_listed(a) == 1) && ...); },
                      StateFields);
}

} // namespace state_fields_check

static_assert(std::is_aggregate_v<GameState>, "GameState's fields are counted as an aggregate's");
static_assert(std::tuple_size_v<decltype(StateFields)> ==
                  state_fields_check::field_count<GameState>(),
              "StateFields must list every field of GameState");
static_assert(state_fields_check::fields_distinct(), "StateFields names a field twice");
