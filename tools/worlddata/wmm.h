// SPDX-License-Identifier: GPL-3.0-or-later
// The World Magnetic Model: Gauss coefficients with their secular variation, evaluated as a
// spherical-harmonic series to give the declination at a position and date.
#pragma once

#include <string>
#include <vector>

namespace vp {

struct MagneticModel {
    double Epoch = 0;  // decimal year of the main-field coefficients
    int MaxDegree = 0;
    // Indexed n (n + 1) / 2 + m for degree n = 0..MaxDegree, order m = 0..n (nT, nT/year).
    std::vector<double> G, H, DotG, DotH;
};

// Reads the coefficients from the JSON text of the model (arrays "main_field_coeff_g",
// "main_field_coeff_h", "secular_var_coeff_g", "secular_var_coeff_h", numbers "n_max",
// "epoch"). Throws std::runtime_error when a part is missing or the sizes do not agree.
MagneticModel ParseMagneticModelJson(const std::string& json);

// Declination (degrees, east positive) at a geodetic latitude and longitude (degrees), height
// above the WGS 84 ellipsoid (km) and decimal year.
double MagneticDeclination(const MagneticModel& model, double latDeg, double lonDeg,
                           double heightKm, double year);

}  // namespace vp
