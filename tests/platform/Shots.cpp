/*
 * Saves pictures of windows as PNG files named from folder, window name and language suffix. Main
 * sets up the application and hands on the output folder; InEachLanguage calls choose before it
 * gives take a Saver for that language. A Saver shows the window, lets pending events run so that
 * it is laid out and painted, grabs it and hides it again.
 */
#include "Shots.h"

#include "platform/ui/WindowServices.h"

#include <QApplication>
#include <QFileDialog>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <iostream>
#include <utility>

namespace shots {

Saver::Saver(std::string folder, std::string suffix, std::optional<QColor> screen)
    : folder_(std::move(folder)), suffix_(std::move(suffix)), screen_(screen) {}

void Saver::operator()(QWidget* window, const std::string& name) const {
    const QString file = QString::fromStdString(folder_ + "/" + name + "-" + suffix_ + ".png");
    if (!screen_) {
        window->show();
        QApplication::processEvents();
        window->grab().save(file);
        window->hide();
        return;
    }
    window->move(0, 0);
    window->show();
    QApplication::processEvents();
    const QPixmap shot = window->grab();
    QPixmap screen(1024, 768);
    screen.fill(*screen_);
    QPainter painter(&screen);
    // Centred: a 400 x 300 window lands at (312, 234). A larger one gets negative offsets and is
    // cropped evenly.
    painter.drawPixmap((1024 - shot.width()) / 2, (768 - shot.height()) / 2, shot);
    painter.end();
    screen.save(file);
    window->hide();
}

void Saver::Chooser(QWidget* window, const std::string& name, const std::function<void()>& open, QColor colour) const {
    window->move(0, 0);
    window->show();
    QApplication::processEvents();
    const QPixmap shot = window->grab();
    const QString file = QString::fromStdString(folder_ + "/" + name + "-" + suffix_ + ".png");
    // The chooser runs its own loop: it is pictured from a timer once it is up.
    QTimer look;
    // The captured locals stay alive because open() returns only after the chooser closes.
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Not up yet: the next tick, 10 ms later, looks again.
        if (!dialog) return;
        // Stopped before events run, or another tick could enter this function again.
        look.stop();
        QApplication::processEvents();
        QPixmap screen(1024, 768);
        screen.fill(colour);
        QPainter painter(&screen);
        painter.drawPixmap(0, 0, shot);
        const QPixmap chooser = dialog->grab();
        painter.drawPixmap((1024 - chooser.width()) / 2, (768 - chooser.height()) / 2, chooser);
        painter.end();
        screen.save(file);
        // Ends the chooser's loop, so that open() below returns.
        dialog->reject();
    });
    look.start(10);
    open();
    window->hide();
}

void InEachLanguage(const std::string& folder, const std::function<void(const char* language)>& choose,
                    const std::function<void(const Saver& save, const std::string& suffix)>& take,
                    std::optional<QColor> screen) {
    for (const auto& [language, suffix] : {std::pair{"1", "en"}, std::pair{"2", "de"}}) {
        choose(language);
        take(Saver(folder, suffix, screen), suffix);
    }
}

int Main(int argc, char** argv, const char* program, const std::function<void(const std::string& folder)>& take) {
    // Must precede the application object, which reads the platform when constructed; a value
    // already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: " << program << " <folder>\n";
        return 2;
    }
    take(argv[1]);
    return 0;
}

}  // namespace shots
