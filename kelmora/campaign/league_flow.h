#pragma once
// Stand-in for the league flow after a match, which comes with the campaign menus: it only
// closes the played match (turn state, the match's points booked, fighters gone) and reopens
// the menu; simulating the other pairings, the table and the stages come later.

// Called once per match by the result panel's OK, while the match's fighters still exist.
int EndRound();
