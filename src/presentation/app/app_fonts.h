#pragma once

#include <QStringList>

namespace tindaro {

/// The module's typeface (Be Vietnam Pro, which covers every Vietnamese letter), built into
/// the module and registered under the family names the screens ask for: "GilroyMedium",
/// "GilroySemiBold" and "GilroyBold".
class AppFonts {
public:
    /// Loads the faces once per process; throws when a face is missing or unreadable.
    static void install();
    /// The families the loaded files declare.
    static QStringList loadedFamilies();
};

}  // namespace tindaro
