#pragma once

// Qt's own texts (the file and folder dialogs, the standard buttons, the edit fields' menus) in
// Russian, from the translations that the system's Qt keeps (Debian's qt6-translations-l10n).
namespace QtTranslation {

// Call once after the application object exists. False when the translations are not installed;
// Qt's texts then stay in English.
bool install();

}
