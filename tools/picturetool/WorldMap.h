// The world's coasts, coarse but in their places, as (longitude, latitude) in degrees: for the
// map of a region and for the turning globe.
#pragma once

#include <QPointF>

#include <vector>

namespace pictures::coast {

using Coast = std::vector<QPointF>;

extern const Coast kEurope;   // the mainland from Iberia to the Urals' foot, Scandinavia included
extern const Coast kBlackSea;
extern const Coast kCaspian;
extern const Coast kAfrica;

// The land of the map of Europe: Europe, its islands and Africa.
const std::vector<Coast>& EuropeAndAfrica();
// Every land of the globe; the seas within (Black Sea, Caspian) are painted over it.
const std::vector<Coast>& World();
const std::vector<Coast>& InlandSeas();

}  // namespace pictures::coast
