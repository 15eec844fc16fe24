#pragma once
// A click on a field that cannot be typed into (a number the program
// assigns, a date it fills in) takes the focus out of the field being typed
// in. Otherwise the focus stays where it was, and what the user types next,
// meaning it for the field clicked, lands in the field before it. The focus
// goes to the window itself: nothing typed then shows anywhere, and leaving
// the field runs its on-exit check as any other click in the window would.

class QApplication;

namespace ui {

void watchDisabledClicks(QApplication& app);

}  // namespace ui
