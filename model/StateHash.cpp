// Fingerprints of the shared world: FNV-1a over the bytes of each member.
#include "StateHash.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "MemberPlaces.h"
#include "StateFields.h"
#include "TfFunc.h"
#include "ZeroedBlock.h"

namespace vd {

namespace {

// The members of the numeric block that every program of a game shares.
#define VD_SHARED_MEMBERS(X) \
    X(CurrentYear) \
    X(CurrentPrice) \
    X(GameMode) \
    X(PRegion) \
    X(PlayingWorld) \
    X(StartYear) \
    X(EndYear) \
    X(Scenario) \
    X(LoansAllowed) \
    X(BankruptcyAllowed) \
    X(IsTerrorism) \
    X(IsTrackPollutionPersistent) \
    X(BudgetFactor) \
    X(FFReservesFactor) \
    X(OilReservesFactor) \
    X(FertilityMultiplier) \
    X(SpaceDefencesRequired) \
    X(DebtAtStart) \
    X(LiquidsShareAtStart) \
    X(TransportEvents) \
    X(NuclearAccidentRateTable) \
    X(ResearchCostTable) \
    X(GDP) \
    X(GDPGrowth) \
    X(GDPGrowthModifier) \
    X(PopulationGrowth) \
    X(Debt) \
    X(DebtTakenThisYear) \
    X(DefaultOnDebt) \
    X(FinancialCrisis) \
    X(PointsSpentThisYear) \
    X(Traded) \
    X(Price) \
    X(EnergyLiquids) \
    X(EnergyOther) \
    X(EnergyAgriculture) \
    X(EnergyHydrogen) \
    X(EnergyIntensity) \
    X(EnergyLiqIntensity) \
    X(EnergyIntensityChange_Turn) \
    X(EnergyLiqIntensityChange_Turn) \
    X(Extraction) \
    X(ExtractionBuilt) \
    X(ExtractionCCSBuilt) \
    X(LiquidsConvCapacity_CTL) \
    X(LiquidsConvCapacity_Biofuels) \
    X(LiquidsConvCapacity_Hydrogen) \
    X(LiquidsConvCapacity_GTL) \
    X(NuclearSecurity) \
    X(DateNuclearStart) \
    X(PriceBuild) \
    X(Reserves) \
    X(ReservesUsed) \
    X(RunFactoriesWhenEnergyAvailable) \
    X(AgriculturalPracticesReq) \
    X(AgriculturalPractices) \
    X(AgriculturalYieldsForTurn) \
    X(FieldsArea) \
    X(FieldsFoodArea) \
    X(FieldsEnergyArea) \
    X(FoodCoeff) \
    X(FoodIntensity) \
    X(FoodIntensityChange_Turn) \
    X(SoilQuality) \
    X(PopulationBorn) \
    X(PopulationBornAlive) \
    X(PopulationInYear) \
    X(LifeExpectancy) \
    X(PopulationPolicy) \
    X(GovtPolicy) \
    X(GovtPolicyNew) \
    X(Welfare) \
    X(WelfareForcedRise) \
    X(WelfareChangeThisTurn) \
    X(Geoengineering) \
    X(GTR) \
    X(HabitatProtection) \
    X(MedicalPersistentPollutionProtection) \
    X(NuclearPolicy) \
    X(NuclearPolicyStandard) \
    X(NuclearPolicyLobbyOthers) \
    X(WarOnTerror) \
    X(Stability) \
    X(ResearchBan) \
    X(OzoneTreatySigned) \
    X(EvacuateCoast) \
    X(SeaDefences) \
    X(ProtectionDrought) \
    X(ProtectionFlashFloods) \
    X(Ev_Nuclear_Accident) \
    X(NuclearWar) \
    X(ForestsBurnedThisYear) \
    X(SeaLevelAbruptRise) \
    X(Ev_Random_AgriculturalYields) \
    X(Ev_Random_Drought) \
    X(Ev_Random_FlashFloods) \
    X(Ev_Random_NuclearAccident) \
    X(Ev_Random_DeadlyVirus) \
    X(Ev_Random_War) \
    X(Ev_Random_WarNuclear) \
    X(Ev_Random_TerrNuclear) \
    X(Ev_Random_FinancialCrisisStarts) \
    X(Ev_Random_War_Severity) \
    X(Ev_Random_WarNuclear_Severity) \
    X(Ev_Random_DeadlyVirus_Severity) \
    X(Ev_Random_AbruptSeaLevelRise) \
    X(Ev_Random_MethaneClathratesEruption) \
    X(TechnologyLevel) \
    X(TechnologySpendPts) \
    X(GHG_CO2_Em) \
    X(GHG_CH4_Em) \
    X(GHG_N2O_Em) \
    X(GHG_CFC_Em) \
    X(GHG_Oth_Em) \
    X(LandUseCO2) \
    X(ReferenceCO2Emissions) \
    X(ReferenceEnergyUse) \
    X(CO2Conc) \
    X(CH4Conc) \
    X(N2OConc) \
    X(CFCConc) \
    X(OthConc) \
    X(CH4_CO2) \
    X(CO2UptO) \
    X(CO2UptL) \
    X(CO2UptCT) \
    X(OceanC) \
    X(dCU) \
    X(dCD) \
    X(QTot) \
    X(QUp) \
    X(QDown) \
    X(Temp) \
    X(TempChange) \
    X(TempForcing) \
    X(TotalForcing) \
    X(PollutionIntensity_Air) \
    X(PollutionIntensity_Water) \
    X(PollutionIntensity_Persistent) \
    X(PollutionIntensity_OtherGHG) \
    X(PollutionAirIntensityChange_Turn) \
    X(PollutionWaterIntensityChange_Turn) \
    X(PollutionPersistentIntensityChange_Turn) \
    X(PollutionOtherGHGIntensityChange_Turn) \
    X(PollutionPersistentBase) \
    X(EcosystemServicesLossBase) \
    X(ExtinctSpecies) \
    X(ContentmentModCrises) \
    X(ContentmentModEconomy) \
    X(ContentmentModEnergy) \
    X(ContentmentModFood) \
    X(ContentmentModOther) \
    X(ContentmentModPollution) \
    X(ContentmentModWelfare) \
    X(Outlook) \
    X(OutlookChangeGreen_Turn) \
    X(OutlookChangeConsumerist_Turn) \
    X(SpaceDefences)

// The members that are one program's own by design, and why no later turn of another program,
// nor a game built from the files, depends on them:
// - CurrentPlayer, IsHost: the slot played here and whether this program hosts.
// - InitBusy: set only while the game is built.
// - RestoreNo, RestoreNoMax: the restore points of this program's own turns.
// - ProtectionsVis: whether this program's screen shows the protections against disasters.
// - LastElectricityDemand: the last demand this program asked for, whichever region and year;
//   only the wind and solar costs read it: of its own region (its files carry them, and a saved
//   turn is taken with the region's own demand), and of every region at the opening of a turn,
//   after the balance of every region has set it alike.
// - CapacityLossNoted: whether this program told its player of lost capacity.
// - ResearchBasePoints: the points of its own region's research before the start; only its own
//   region's research reads them.
// - ScoreCategories: the categories of the last score computed here.
// - EvacuateCoastSnapshot, OzoneTreatySignedSnapshot, and the rows of every series at the
//   snapshot years: the trials of this program's own turn.
// Outside the numeric block: the memory of the one-time events this program showed
// (SLDisplayedInfo), the lists of every region's events, their chances and responses of its
// screens (SLVisibleAction, SLVisibleActionP, SLVisibleActionT) and the hint of its crises
// (CrisesHint). The lists and the hint decide what its screens show: the model reads the lists
// only for availability by an event's name, which no formula asks. The memory decides which
// events this program's own region meets, whose answers reach the others through its files,
// and, once the Amazon has turned to savannah, what a Latin American region's plantations and
// species come to: what that gives another human region gives way to that region's files, and
// the computer-run regions' reach the others through the host's files of them; the climate that
// the host files from its advance follows from its own memory of the savannah, which a game
// built from the files takes by asking as the host's events screen asked (CatchUp.cpp).
// A region's transport reads that region's own events, which every program holds alike
// (TransportEvents, in the block);
// the cuts of its own region's events of the turn, which reach the others through the cuts file;
// and the generator of the decision events, which choose what its own player is asked.
#define VD_OWN_MEMBERS(X) \
    X(CurrentPlayer) \
    X(IsHost) \
    X(InitBusy) \
    X(RestoreNo) \
    X(RestoreNoMax) \
    X(ProtectionsVis) \
    X(LastElectricityDemand) \
    X(CapacityLossNoted) \
    X(ResearchBasePoints) \
    X(ScoreCategories) \
    X(EvacuateCoastSnapshot) \
    X(OzoneTreatySignedSnapshot)

// The rooms that fill the block's runs of small members: they hold nothing.
#define VD_ROOM_MEMBERS(X) X(FlagsRoom)

// Every member of the block is in one of the lists (MemberPlaces.h): a member added to the block
// and to no list fails the build here. The block leaves no room between its members, so this
// holds of a flag too, wherever it is added.
#define VD_PLACE(member) MemberPlace{offsetof(TfFuncState, member), sizeof(TfFuncState::member), alignof(decltype(TfFuncState::member))},
constexpr MemberPlace kPlaces[] = {VD_SHARED_MEMBERS(VD_PLACE) VD_OWN_MEMBERS(VD_PLACE) VD_ROOM_MEMBERS(VD_PLACE)};
#undef VD_PLACE

static_assert(PlacesFill(kPlaces, 0, sizeof(TfFuncState)),
              "a member of the numeric state is neither shared nor listed as one program's own, or the state "
              "leaves room between its members (a member smaller than 8 bytes: see TfFuncState.h)");

constexpr uint64_t kOffset = 1469598103934665603ull;
constexpr uint64_t kPrime = 1099511628211ull;

uint64_t Fnv(const void* data, std::size_t size, uint64_t h = kOffset) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= b[i];
        h *= kPrime;
    }
    return h;
}

std::size_t ElementSize(state::ValType t) {
    switch (t) {
    case state::ValType::I32: return sizeof(int32_t);
    case state::ValType::I64: return sizeof(int64_t);
    case state::ValType::F64: return sizeof(double);
    }
    return 0;
}

// The snapshot years hold one program's own turn, so they are blanked while the state is
// hashed: set to zero, or to what `from` holds in them when one is given.
void SetSnapshotYears(TfFuncState& s, const TfFuncState* from) {
    for (int p = 1; p <= 8; ++p) {
        for (int year : {kSnapshotYear1, kSnapshotYear2}) {
            for (const state::Field& f : state::Fields()) {
                if (!f.inSnapshot || f.scope == state::Scope::Player) continue;
                const std::size_t count = f.scope == state::Scope::Cohort ? std::size_t(year - 1700 + 1)
                                                                           : std::size_t(f.Count());
                void* to = f.at(s, p, year);
                const std::size_t bytes = count * ElementSize(f.type);
                if (from) {
                    // The same member at the same place in the other block.
                    const auto offset = static_cast<const unsigned char*>(to) - reinterpret_cast<unsigned char*>(&s);
                    std::memcpy(to, reinterpret_cast<const unsigned char*>(from) + offset, bytes);
                } else {
                    std::memset(to, 0, bytes);
                }
            }
        }
    }
}

// A copy of the model's state in memory of its own, given back to the system with the copy; of
// the state's pages only those that hold more than zeros are written, so a copy takes memory for
// the part of the state that a game uses.
class StateCopy {
public:
    explicit StateCopy(const TfFuncState& from)
        : copy_(static_cast<TfFuncState*>(AllocateZeroedBlock(sizeof(TfFuncState)))) {
        auto* to = reinterpret_cast<unsigned char*>(copy_);
        const auto* src = reinterpret_cast<const unsigned char*>(&from);
        for (std::size_t at = 0; at < sizeof(TfFuncState); at += kChunk) {
            const std::size_t n = std::min(kChunk, sizeof(TfFuncState) - at);
            if (!AllZero(src + at, n)) std::memcpy(to + at, src + at, n);
        }
    }
    ~StateCopy() { FreeZeroedBlock(copy_, sizeof(TfFuncState)); }
    StateCopy(const StateCopy&) = delete;
    StateCopy& operator=(const StateCopy&) = delete;

    const TfFuncState& State() const { return *copy_; }
    // Puts the copy back into the state, writing only what differs.
    void RestoreInto(TfFuncState& state) const {
        auto* to = reinterpret_cast<unsigned char*>(&state);
        const auto* src = reinterpret_cast<const unsigned char*>(copy_);
        for (std::size_t at = 0; at < sizeof(TfFuncState); at += kChunk) {
            const std::size_t n = std::min(kChunk, sizeof(TfFuncState) - at);
            if (std::memcmp(to + at, src + at, n) != 0) std::memcpy(to + at, src + at, n);
        }
    }

private:
    static constexpr std::size_t kChunk = 4096;
    static bool AllZero(const unsigned char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] != 0) return false;
        return true;
    }
    TfFuncState* copy_;
};

}  // namespace

std::vector<FieldHash> SharedStateHashes(TfFunc& f) {
    // The state as it was, which hashing gives back in the end.
    const StateCopy saved(f);
    struct PutBack {
        const StateCopy& saved;
        TfFuncState& state;
        ~PutBack() { saved.RestoreInto(state); }
    } putBack{saved, f};
    SetSnapshotYears(f, nullptr);
    std::vector<FieldHash> out;
#define X(member) out.push_back({#member, Fnv(&f.member, sizeof(f.member))});
    VD_SHARED_MEMBERS(X)
#undef X
    SetSnapshotYears(f, &saved.State());
    // What the end of the turn puts back before it computes the year again.
    uint64_t opening = Fnv(f.OpenTurnClimate().data(), sizeof(double) * f.OpenTurnClimate().size());
    opening = Fnv(f.OpenTurnGases().data(), sizeof(double) * f.OpenTurnGases().size(), opening);
    const int32_t openYear = f.OpenTurnYear();
    out.push_back({"OpenTurn", Fnv(&openYear, sizeof openYear, opening)});
    uint64_t names = kOffset;
    for (int p = 0; p <= 8; ++p) names = Fnv(f.PlayerNames(p).data(), f.PlayerNames(p).size() + 1, names);
    out.push_back({"PlayerNames", names});
    // The score reads the whole history of a region and may fill in what it reads; whatever
    // it changes is put back, so that hashing leaves the game as it was.
    std::string text;
    for (int p = 1; p <= 8; ++p) {
        int32_t score = 0;
        try {
            score = f.ComputeScore(p, text);
        } catch (const ModelError&) {
            score = INT32_MIN;
        }
        out.push_back({"Score" + std::to_string(p), Fnv(&score, sizeof score)});
    }
    return out;
}

uint64_t CombinedHash(const std::vector<FieldHash>& fields) {
    uint64_t h = kOffset;
    for (const FieldHash& x : fields) h = Fnv(&x.hash, sizeof x.hash, h);
    return h;
}

}  // namespace vd
