// A small hand-built region state for the energy tests: named human players, one region each.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BaseWorld.h"
#include "model/TfFunc.h"

namespace energytest {

// Services whose nuclear security level the test sets, as the player would on the dialog.
class SecurityServices : public vd::ModelServices {
public:
    int NuclearSecurityLevel() override { return level; }
    int level = 1;
};

class EnergyModel : public ::testing::Test {
protected:
    void SetUp() override {
        modeltest::FillBaseWorld(*f, {.namePrefix = "Player"});
        f->SetServices(&services);
    }

    // Freedom (no despotism discount on GDP) and a neutral outlook, whose factor is 1.
    void Neutral(int p, int y) {
        f->GovtPolicy(p, y) = 1;
        f->Outlook(p, y) = 50;
    }

    void SetLevel(int p, int y, int area, int level) { modeltest::SetLevel(*f, p, y, area, level); }

    // No drought and no flash floods in the year (the draw is above any probability).
    void CalmWeather(int p, int y) {
        f->Ev_Random_Drought(p, y) = 9999;
        f->Ev_Random_FlashFloods(p, y) = 9999;
    }

    std::unique_ptr<TfFunc> f = std::make_unique<TfFunc>();
    SecurityServices services;
};

}  // namespace energytest
