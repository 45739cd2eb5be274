/*
 * Holds the global list of league teams declared in the header.
 */
#include "kelmora/campaign/teams.h"

ObjectList<TTeams> TeamList;
