// Stands in for the game's sources in a checkout that has none yet.
