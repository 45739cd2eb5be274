#pragma once
// A new campaign: nine computer teams of two armed fighters, eighteen fighters in the hire pool,
// the player's team of three unarmed humans with 10000 money, and the first pairings.

// Computer teams of a campaign, beside the player's.
inline constexpr int TEAMAMOUNT = 9;

// The player's money at the start of a campaign.
inline constexpr int STARTMONEY = 10000;

// Builds the league and opens the team screen.
void NewCampaign();
