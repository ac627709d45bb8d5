// Kinds of production units and the slots of the energy supply arrays.
#pragma once

namespace vd {

// Kind of a production unit: index of Extraction (0..10) and ExtractionBuilt (1..10).
enum UnitKind : int {
    ukBiomassPlantations = 0,
    ukCoal = 1,
    ukOil = 2,
    ukGas = 3,
    ukNuclear = 4,
    ukAlgae = 5,
    ukHydro = 6,
    ukWind = 7,
    ukGeothermal = 8,
    ukSolar = 9,
    ukHydroponics = 10,
};

// Slots of EnergyOther (electricity and heat) and EnergyLiquids (liquid fuels). Slot 5 is
// biomass among electricity and heat, biofuels among liquids.
enum EnergySourceSlot : int {
    esCoal = 1,
    esOil = 2,
    esGas = 3,
    esNuclear = 4,
    esBiomass = 5,
    esHydro = 6,
    esWind = 7,
    esGeothermal = 8,
    esSolar = 9,
    esLiquidCTL = 1,
    esLiquidOil = 2,
    esLiquidGTL = 3,
    esLiquidHydrogen = 4,
    esLiquidBiofuels = 5,
    esLiquidAlgae = 6,
};

// Build kinds of the conversion dialog and the capacity-loss codes that reach them.
enum ConversionKind : int {
    ckCTL = 10,
    ckGTL = 11,
    ckBiofuels = 12,
    ckAlgae = 13,
    ckHydrogen = 14,
    ckHydroponics = 15,
    ckCarbonCapture = 20,
    ckEverything = 99,
};

}  // namespace vd
