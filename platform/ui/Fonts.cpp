// Font substitution and font files from Add/.
#include "platform/ui/Fonts.h"

#include "platform/Paths.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace plat {

// Lets text laid out for the screen faces be drawn where those faces are not installed: Qt falls
// back to the substitutes registered here. Font files found in Add/ are registered with Qt for
// this process only, so a face supplied there is used ahead of its substitute.
void InstallFontSubstitutions() {
    QFont::insertSubstitution(QString::fromLatin1(kScreenFamily), QString::fromLatin1(kScreenSubstitute));
    QFont::insertSubstitution(QString::fromLatin1(kHandwritingFamily),
                              QString::fromLatin1(kHandwritingSubstitute));
}

QStringList FontFileNames() {
    return {QStringLiteral("CALIBRI.TTF"), QStringLiteral("CALIBRIB.TTF"), QStringLiteral("CALIBRII.TTF"),
            QStringLiteral("CALIBRIZ.TTF"), QStringLiteral("BRADHITC.TTF")};
}

int LoadFontFilesFromAdd() {
    int loaded = 0;
    for (const QString& name : FontFileNames()) {
        const QString path = QString::fromStdString(ProgramPath("Add")) + QLatin1Char('/') + name;
        if (!QFile::exists(path)) continue;
        // Qt returns -1 for a file it cannot load; valid ids start at 0.
        if (QFontDatabase::addApplicationFont(path) >= 0) ++loaded;
    }
    return loaded;
}

}  // namespace plat
