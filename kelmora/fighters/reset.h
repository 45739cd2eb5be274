#pragma once
// The fighters layer back to where a fresh program starts: no fighter, particle, roster member,
// team, kind or weapon, no match under way, the player's side steered by the player, the camera at
// its start, the keyframe tables empty and the path search's work arrays gone and its labels at
// their start. A global added to this folder is reset here.
void ResetFighters();
