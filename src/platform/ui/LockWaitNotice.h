#pragma once
// While a statement waits for another workstation's lock (see
// platform/data/LockWait.h): the wait cursor, the frame's status bar says
// that the program waits for another computer, and the windows are painted.
// Meanwhile keys, clicks and timers are held, and a window is not closed, so
// nothing else reaches the database before the statement has its answer;
// the held keys, clicks and timers come after it.

class QApplication;

namespace ui {

void showLockWaits(QApplication& app);

}  // namespace ui
