// Every field of GameState by name, in declared order, for the state dump,
// tests and tools that must see the whole record.
#pragma once

#include "state/game_state.h"

// Calls int_field(name, int&) / flag_field(name, bool&) / text_field(name,
// std::string&) for each scalar, then table(name, IntTable&) and
// flags(name, FlagTable&) for each table, all in declared order.
template <typename State, typename Visitor> void visit_state_fields(State& s, Visitor&& v) {
    v.int_field("Health", s.Health);
    v.int_field("HealthMax", s.HealthMax);
    v.int_field("SecondBar", s.SecondBar);
    v.int_field("SecondBarMax", s.SecondBarMax);
    v.int_field("TextPenX", s.TextPenX);
    v.int_field("GlyphIndex", s.GlyphIndex);
    v.int_field("PunchDX", s.PunchDX);
    v.int_field("PunchDY", s.PunchDY);
    v.int_field("ScrollX", s.ScrollX);
    v.int_field("ScrollY", s.ScrollY);
    v.int_field("PlayerX", s.PlayerX);
    v.int_field("PlayerY", s.PlayerY);
    v.int_field("OnStone", s.OnStone);
    v.int_field("MoveDir", s.MoveDir);
    v.int_field("Facing", s.Facing);
    v.int_field("OnStoneIndex", s.OnStoneIndex);
    v.int_field("EnemyFrame", s.EnemyFrame);
    v.int_field("WalkFrame", s.WalkFrame);
    v.int_field("ActionFrame", s.ActionFrame);
    v.int_field("Speed", s.Speed);
    v.int_field("RunTicks", s.RunTicks);
    v.int_field("AnimMode", s.AnimMode);
    v.flag_field("HeldPunch", s.HeldPunch);
    v.flag_field("HeldJump", s.HeldJump);
    v.flag_field("Jumping", s.Jumping);
    v.flag_field("Punching", s.Punching);
    v.flag_field("HeldUp", s.HeldUp);
    v.flag_field("HeldDown", s.HeldDown);
    v.flag_field("HeldLeft", s.HeldLeft);
    v.flag_field("HeldRight", s.HeldRight);
    v.flag_field("Idle", s.Idle);
    v.text_field("DialogText", s.DialogText);
    v.table("StoneX", s.StoneX);
    v.table("StoneY", s.StoneY);
    v.table("StoneT", s.StoneT);
    v.table("WallX", s.WallX);
    v.table("WallY", s.WallY);
    v.table("WallT", s.WallT);
    v.table("WallG", s.WallG);
    v.table("EnemyX", s.EnemyX);
    v.table("EnemyY", s.EnemyY);
    v.table("EnemyT", s.EnemyT);
    v.table("EnemyE", s.EnemyE);
    v.table("EnemyS", s.EnemyS);
    v.flags("EnemyWentUp", s.EnemyWentUp);
    v.flags("EnemyWentLeft", s.EnemyWentLeft);
    v.flags("EnemyWentRight", s.EnemyWentRight);
    v.flags("EnemyWentDown", s.EnemyWentDown);
}
