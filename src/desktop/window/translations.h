#pragma once

// Loads Qt's own Japanese strings (standard dialogs, context menus), so every text the pupil
// meets is Japanese whatever the system's language. Returns whether they were found.
// Needs a QCoreApplication.
bool InstallQtJapanese();
