// A program folder for the shell tests: the built pictures, a settings file and translation
// files of the test's choosing, and the service objects made as the program makes them.
#pragma once

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Translation.h"
#include "platform/ui/WindowServices.h"
#include "shell/ProgramServices.h"
#include "shell/TTranslatorClass.h"
#include "shell/TfMessageDlgQXV.h"
#include "shell/TfUtil.h"
#include "../platform/ProgramFolder.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        CopyProgramFolder(dir);
        plat::SetProgramDir(dir.Path());
        fUtil = new TfUtil();
        fMessageDlgQXV = new TfMessageDlgQXV();
    }

    void TearDown() override { shell::EndWindowServices(); }

    void ChooseLanguage(const char* n) {
        plat::WriteIni(dir.File("Add/QXVSettings.ini"), "General", "Language", n);
        fUtil->StartTranslator();
    }

    // Runs the message box and lets `act` look at it and close it once it is up.
    int RunBox(const QString& text, int kind, int buttons, std::function<void(TfMessageDlgQXV&)> act) {
        QTimer::singleShot(0, fMessageDlgQXV, [act] {
            ASSERT_TRUE(fMessageDlgQXV->isVisible());
            act(*fMessageDlgQXV);
        });
        return fUtil->MessageBox(text, kind, buttons, 0);
    }

    TempDir dir;
};
