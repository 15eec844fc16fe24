#pragma once
// Tells the windows where each code table is kept in the menus, so that an
// empty drop-down list can say where to fill it (session/WhereToAdd.h).

// Installs the finder (called when the windows are registered).
void installCodeListPaths();
