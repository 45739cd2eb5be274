#pragma once
// The turn logic of a running match, on the turn state of kelmora/fighters/turn_flow.h: the
// sides take turns of TURNLENGTH on the millisecond clock; once one side's fighters in slots 0 to
// 3 are all dead the match is scored and the result panel shows over the running match.

// One match frame of the turn logic, after the HUD. Without both teams there is no match to
// decide and nothing happens.
int UpdateTurn();
