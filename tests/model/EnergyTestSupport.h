// A small hand-built region state for the energy tests: named human players, one region each.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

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
        for (int p = 1; p <= 8; ++p) {
            f->PlayerNames(p) = "Player" + std::to_string(p);
            f->PRegion(p) = p - 1;
        }
        f->CurrentPlayer = 1;
        f->CurrentYear = 2000;
        f->SetServices(&services);
    }

    // Freedom (no despotism discount on GDP) and a neutral outlook, whose factor is 1.
    void Neutral(int p, int y) {
        f->GovtPolicy(p, y) = 1;
        f->Outlook(p, y) = 50;
    }

    // Research levels are held per turn year.
    void SetLevel(int p, int y, int area, int level) { f->TechnologyLevel(p, y / 5 * 5, area) = level; }

    // No drought and no flash floods in the year (the draw is above any probability).
    void CalmWeather(int p, int y) {
        f->Ev_Random_Drought(p, y) = 9999;
        f->Ev_Random_FlashFloods(p, y) = 9999;
    }

    std::unique_ptr<TfFunc> f = std::make_unique<TfFunc>();
    SecurityServices services;
};

}  // namespace energytest
