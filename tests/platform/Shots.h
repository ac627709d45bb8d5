// What the picture programs share (the windows in English and German as PNG files for a person to
// look at; not tests): their start, and one pass over the windows in each language.
#pragma once

#include <QColor>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace shots {

// Writes a window's picture as <folder>/<name>-<suffix>.png: shows the window, lets it paint,
// grabs it and hides it again. With a screen colour the window stands at the top left and its
// picture is centred on a 1024x768 screen of that colour.
class Saver {
public:
    Saver(std::string folder, std::string suffix, std::optional<QColor> screen = std::nullopt);
    void operator()(QWidget* window, const std::string& name) const;

    // Writes <folder>/<name>-<suffix>.png of the file or folder chooser that `open` shows over
    // `window`: the window at the top left of a 1024x768 screen of the colour given, the chooser
    // centred over it as a player sees it; the chooser is then closed.
    void Chooser(QWidget* window, const std::string& name, const std::function<void()>& open,
                 QColor screen = Qt::black) const;

private:
    std::string folder_;
    std::string suffix_;
    std::optional<QColor> screen_;
};

// Runs `take` in English and then in German: `choose` gets the language's number in the settings
// ("1", "2") first, `take` a saver into the folder and the file names' ending ("en", "de").
void InEachLanguage(const std::string& folder, const std::function<void(const char* language)>& choose,
                    const std::function<void(const Saver& save, const std::string& suffix)>& take,
                    std::optional<QColor> screen = std::nullopt);

// The main of a picture program: Qt's offscreen platform unless another is set, the program's
// application object, and `take` with the folder named on the command line (without one: the
// usage and exit code 2).
int Main(int argc, char** argv, const char* program, const std::function<void(const std::string& folder)>& take);

}  // namespace shots
