// A small hand-built world for the gases, climate, pollution and contentment tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BaseWorld.h"
#include "model/TfFunc.h"

namespace envtest {

// Eight human regions under freedom with a neutral outlook (every outlook factor is 1), no
// persistent-pollution tracking and the pre-industrial CO2 level, so that a formula sees only
// what a test sets.
class EnvModel : public ::testing::Test {
protected:
    void SetUp() override {
        modeltest::FillBaseWorld(*f, {.co2 = 277});
        for (int p = 1; p <= 8; ++p)
            for (int y = 1900; y <= 2200; ++y) f->GovtPolicyNew(p, y) = vd::GovtFreedom;
    }

    void SetLevel(int p, int y, int area, int level) { modeltest::SetLevel(*f, p, y, area, level); }

    std::unique_ptr<TfFunc> f = std::make_unique<TfFunc>();
};

}  // namespace envtest
