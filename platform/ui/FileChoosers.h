// The file and folder choosers of the game: Qt's own dialogs, which speak the player's language
// (Qt's translations and default locale, see QtTranslations.h) rather than the machine's.
#pragma once

#include <QString>

class QWidget;

namespace plat::ui {

// The chosen file, or an empty text when the player cancels. `filter` as Qt writes it
// ("Verdanth files (*.qxv)").
QString ChooseFileToOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);

// The chosen folder, or an empty text when the player cancels.
QString ChooseFolder(QWidget* parent, const QString& caption, const QString& folder);

}  // namespace plat::ui
