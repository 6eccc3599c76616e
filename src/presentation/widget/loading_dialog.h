#pragma once

#include <memory>

namespace tindaro {

class Navigator;
class Route;

/// The modal progress indicator. There is at most one in the whole process: `show` does
/// nothing while one is up, and `hide` removes it from the navigator it was shown on. The
/// system back gesture does not close it.
class LoadingDialog {
public:
    static void show(Navigator& context);
    static void hide();
    static bool isShowing();
};

}  // namespace tindaro
