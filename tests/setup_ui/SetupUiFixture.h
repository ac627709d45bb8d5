// A program folder for the setup windows' tests: the built pictures and translations, the
// settings file, the service objects and a world model, with a catcher for message boxes.
#pragma once

#include "model/TfFunc.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/ui/WindowServices.h"
#include "shell/ProgramServices.h"
#include "shell/TTranslatorClass.h"
#include "shell/TfMessageDlgQXV.h"
#include "shell/TfUtil.h"
#include "../platform/TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

inline constexpr const char* kTestVersion = "v0.1.0 build 0";

class SetupUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::copy(VERDANTH_PROGRAM_DIR "/Images", dir.File("Images"), fs::copy_options::recursive);
        fs::copy(VERDANTH_PROGRAM_DIR "/Translator", dir.File("Translator"), fs::copy_options::recursive);
        fs::copy(VERDANTH_SOURCE_DIR "/data/Add", dir.File("Add"), fs::copy_options::recursive);
        plat::SetProgramDir(dir.Path());
        fUtil = new TfUtil();
        fMessageDlgQXV = new TfMessageDlgQXV();
        model = NewModel();
    }

    void TearDown() override { shell::EndWindowServices(); }

    // Each player's program has a model of its own.
    static std::unique_ptr<TfFunc> NewModel() {
        auto m = std::make_unique<TfFunc>();
        m->VersionText = kTestVersion;
        return m;
    }

    std::string Settings() const { return dir.File("Add/QXVSettings.ini"); }
    std::string Setting(const char* section, const std::string& key) const { return plat::ReadIni(Settings(), section, key); }

    void ChooseLanguage(const char* n) {
        plat::WriteIni(Settings(), "General", "Language", n);
        fUtil->StartTranslator();
    }

    // Runs `action` and answers every message box it opens with its first button; the texts shown.
    QStringList Messages(const std::function<void()>& action) {
        QStringList shown;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!fMessageDlgQXV->isVisible()) return;
            shown << fMessageDlgQXV->lText->text();
            fMessageDlgQXV->done(1);
        });
        watch.start(1);
        action();
        QCoreApplication::processEvents();
        watch.stop();
        return shown;
    }

    // Runs `act` once the window is up (for a window that a modal call is about to show).
    static void WhenShown(QWidget* window, std::function<void()> act) {
        auto* watch = new QTimer(window);
        QObject::connect(watch, &QTimer::timeout, window, [window, watch, act = std::move(act)] {
            if (!window->isVisible()) return;
            watch->stop();
            watch->deleteLater();
            act();
        });
        watch->start(1);
    }

    TempDir dir;
    std::unique_ptr<TfFunc> model;
};
