// The game setup's pictures: a scene for each scenario, the map of the region a player commands,
// and the funding emblem of the start screen.
#pragma once

#include "Manifest.h"

#include <QPainter>

namespace pictures {

// style "scenario": subject = industrial, oil, energy, climate, growth, apocalypse, asteroid.
// A small picture (the settings dialog's buttons) is the same scene drawn large and scaled down.
void ScenarioScene(QPainter& p, const Entry& e);
// style "region": a map of Europe with the region itself lit (region=europe).
void RegionMap(QPainter& p, const Entry& e);
// style "emblem": the funding emblem, a sapling growing from an open book under a rising sun.
void Emblem(QPainter& p, const Entry& e);

}  // namespace pictures
