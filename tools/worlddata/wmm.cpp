// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/worlddata/wmm.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>

namespace vp {

namespace {

// WGS 84 ellipsoid and the model's reference radius (km).
constexpr double kSemiMajorKm = 6378.137;
constexpr double kFlattening = 1 / 298.257223563;
constexpr double kReferenceRadiusKm = 6371.2;

// Searches for the key with its quotes, so a longer key containing it does not match, and returns
// the position just behind the colon.
size_t FindKey(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\"");
    if (at == std::string::npos) throw std::runtime_error("Magnetic model without " + key);
    const size_t colon = json.find(':', at);
    if (colon == std::string::npos) throw std::runtime_error("Magnetic model: bad " + key);
    return colon + 1;
}

std::vector<double> NumberArray(const std::string& json, const std::string& key) {
    size_t pos = json.find('[', FindKey(json, key));
    const size_t end = json.find(']', pos);
    // Without an opening bracket the search for the closing one starts at npos and fails too, so
    // one test covers both.
    if (pos == std::string::npos || end == std::string::npos)
        throw std::runtime_error("Magnetic model: bad " + key);
    std::vector<double> out;
    ++pos;
    while (pos < end) {
        const char* start = json.c_str() + pos;
        char* stop = nullptr;
        const double v = std::strtod(start, &stop);
        // strtod read nothing, as at a comma, so one character is skipped. "[1, -2.5]" gives 1,
        // steps over the comma and then reads -2.5.
        if (stop == start) {
            ++pos;
            continue;
        }
        out.push_back(v);
        pos += static_cast<size_t>(stop - start);
    }
    return out;
}

double Number(const std::string& json, const std::string& key) {
    const size_t pos = FindKey(json, key);
    char* stop = nullptr;
    const double v = std::strtod(json.c_str() + pos, &stop);
    if (stop == json.c_str() + pos) throw std::runtime_error("Magnetic model: bad " + key);
    return v;
}

// Place of degree n and order m in a triangle stored row by row: (0,0) is 0, (1,0) is 1, (1,1) is
// 2, (2,0) is 3. The coefficients and the tables P, dP and S share it.
size_t Index(int n, int m) {
    return static_cast<size_t>(n * (n + 1) / 2 + m);
}

}  // namespace

MagneticModel ParseMagneticModelJson(const std::string& json) {
    MagneticModel m;
    m.Epoch = Number(json, "epoch");
    m.MaxDegree = static_cast<int>(Number(json, "n_max"));
    m.G = NumberArray(json, "main_field_coeff_g");
    m.H = NumberArray(json, "main_field_coeff_h");
    m.DotG = NumberArray(json, "secular_var_coeff_g");
    m.DotH = NumberArray(json, "secular_var_coeff_h");
    // Degree 12 needs 91 values, the (0,0) term included. MagneticDeclination indexes the arrays
    // without checks and relies on this test.
    const size_t size = Index(m.MaxDegree, m.MaxDegree) + 1;
    if (m.MaxDegree < 1 || m.MaxDegree > 30 || m.G.size() != size || m.H.size() != size ||
        m.DotG.size() != size || m.DotH.size() != size)
        throw std::runtime_error("Magnetic model: coefficient counts do not match its degree");
    return m;
}

// Sums the spherical harmonic series of the field at one point and returns the direction of its
// horizontal part in degrees, positive East. The Legendre tables are filled first, since they do
// not depend on longitude.
double MagneticDeclination(const MagneticModel& model, double latDeg, double lonDeg,
                           double heightKm, double year) {
    const double deg = std::numbers::pi / 180;
    const double lat = latDeg * deg, lon = lonDeg * deg;
    // Geodetic to geocentric spherical coordinates.
    const double e2 = kFlattening * (2 - kFlattening);
    const double sinLat = std::sin(lat), cosLat = std::cos(lat);
    const double rc = kSemiMajorKm / std::sqrt(1 - e2 * sinLat * sinLat);
    const double p = (rc + heightKm) * cosLat;
    const double z = (rc * (1 - e2) + heightKm) * sinLat;
    const double r = std::hypot(p, z);
    const double latC = std::asin(z / r);
    // The colatitude is 90 degrees minus the latitude, so sine and cosine change places.
    const double cosT = std::sin(latC), sinT = std::cos(latC);  // colatitude theta

    const int N = model.MaxDegree;
    const double dt = year - model.Epoch;
    // Gauss-normalised Legendre functions and their theta derivatives, then Schmidt factors.
    std::vector<double> P(Index(N, N) + 1), dP(P.size()), S(P.size());
    P[0] = 1;
    dP[0] = 0;
    S[0] = 1;
    // Degrees must rise, because each row is built from the one or two before it; within a row S
    // needs the order before.
    for (int n = 1; n <= N; ++n) {
        for (int m = 0; m <= n; ++m) {
            const size_t k = Index(n, m);
            if (m == n) {
                const size_t prev = Index(n - 1, n - 1);
                P[k] = sinT * P[prev];
                dP[k] = sinT * dP[prev] + cosT * P[prev];
            } else {
                const size_t prev = Index(n - 1, m);
                // For n = 2, m = 0 this is 1/3, which makes P the squared cosine minus 1/3.
                const double K =
                    n > 1 ? (double((n - 1) * (n - 1) - m * m)) / ((2.0 * n - 1) * (2.0 * n - 3))
                          : 0.0;
                // For m = n - 1 there is no such term two degrees down, and the index would land
                // in the next row.
                const double p2 = n > 1 && m <= n - 2 ? P[Index(n - 2, m)] : 0.0;
                const double dp2 = n > 1 && m <= n - 2 ? dP[Index(n - 2, m)] : 0.0;
                P[k] = cosT * P[prev] - K * p2;
                dP[k] = cosT * dP[prev] - sinT * P[prev] - K * dp2;
            }
            if (m == 0)
                S[k] = S[Index(n - 1, 0)] * (2.0 * n - 1) / n;
            else
                S[k] =
                    S[Index(n, m - 1)] * std::sqrt((n - m + 1.0) * (m == 1 ? 2.0 : 1.0) / (n + m));
        }
    }

    double north = 0, east = 0, down = 0;
    for (int n = 1; n <= N; ++n) {
        const double ratio = std::pow(kReferenceRadiusKm / r, n + 2);
        for (int m = 0; m <= n; ++m) {
            const size_t k = Index(n, m);
            // The coefficients drift linearly by their yearly change from the epoch.
            const double g = model.G[k] + dt * model.DotG[k];
            const double h = model.H[k] + dt * model.DotH[k];
            const double cm = std::cos(m * lon), sm = std::sin(m * lon);
            // The Schmidt factor is applied only here, as the recurrences above need the unscaled
            // values.
            const double sp = S[k] * P[k], sdp = S[k] * dP[k];
            north += ratio * (g * cm + h * sm) * sdp;
            east += ratio * m * (g * sm - h * cm) * sp;
            down -= ratio * (n + 1) * (g * cm + h * sm) * sp;
        }
    }
    // Zero at the exact poles, so callers must stay off them, as BuildMagdecGrid does with its
    // 89.99 limit.
    east /= sinT;
    // Rotate from the geocentric to the geodetic frame (only north needs it).
    const double psi = latC - lat;
    const double x = north * std::cos(psi) - down * std::sin(psi);
    // atan2 keeps the quadrant, so directions beyond 90 degrees near the magnetic poles come out
    // right, within -180 to 180.
    return std::atan2(east, x) / deg;
}

}  // namespace vp
