// Helpers of the store tests: recording services, a temporary folder and filled region states.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/StateFields.h"
#include "model/TfFunc.h"
#include "../platform/TempDir.h"

namespace storetest {

// Services that record every message and mark translated texts, so tests see both.
class RecordingServices : public vd::ModelServices {
public:
    std::string Translate(const std::string& text) override { return "<" + text + ">"; }
    int MessageBox(const std::string& text, int kind, int buttons) override {
        messages.push_back(text);
        kinds.push_back(kind);
        buttonSets.push_back(buttons);
        return 1;
    }
    std::vector<std::string> messages;
    std::vector<int> kinds;
    std::vector<int> buttonSets;
};

inline std::unique_ptr<TfFunc> MakeModel(RecordingServices* services = nullptr) {
    auto f = std::make_unique<TfFunc>();
    if (services) f->SetServices(services);
    return f;
}

// Sets every value of the state file of the slot at the year to a distinct value drawn from
// the seed: integers in a range that fits and that the file's reader takes, reals with more
// digits than the file keeps.
inline void FillRegionYear(TfFunc& f, int p, int y, uint32_t seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int32_t> ints(-50000, 50000);
    std::uniform_real_distribution<double> reals(-1e6, 1e6);
    using namespace vd::state;
    for (const Field& fd : Fields()) {
        if (fd.scope == Scope::YearLine) continue;
        int count = fd.Count();
        if (fd.scope == Scope::Cohort) count = y - 1700 + 1;
        void* block = fd.at(f, p, y);
        const Limits limits = IntLimits(fd);
        std::uniform_int_distribution<int32_t> inField(int32_t(std::max<int64_t>(limits.lo, -50000)),
                                                       int32_t(std::min<int64_t>(limits.hi, 50000)));
        for (int k = 0; k < count; ++k) {
            switch (fd.type) {
            case ValType::I32: static_cast<int32_t*>(block)[k] = inField(gen); break;
            case ValType::I64: static_cast<int64_t*>(block)[k] = int64_t(ints(gen)) * 1000003; break;
            case ValType::F64: static_cast<double*>(block)[k] = reals(gen); break;
            }
        }
    }
    f.PRegion(p) = int32_t(seed % 8);
}

// The numeric state as bytes, to show that an operation left it exactly as it was.
class StateCopy {
public:
    explicit StateCopy(const TfFunc& f)
        : bytes_(new unsigned char[sizeof(vd::TfFuncState)]) {
        std::memcpy(bytes_.get(), static_cast<const vd::TfFuncState*>(&f), sizeof(vd::TfFuncState));
    }
    bool Same(const TfFunc& f) const {
        return std::memcmp(bytes_.get(), static_cast<const vd::TfFuncState*>(&f), sizeof(vd::TfFuncState)) == 0;
    }

private:
    std::unique_ptr<unsigned char[]> bytes_;
};

}  // namespace storetest
