#!/usr/bin/env python3
"""Reference great-circle distances and courses for the geodesy tests.

Independent of the program: plain double-precision haversine distance and atan2 courses on a
sphere of radius 6367311.808277038 m. The end points are rounded to single precision first,
because the program takes positions as Singles; the values printed are for those exact points.
"""
import math
import struct

R = 6367311.808277038
NM = 1852.0


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def destination(lon, lat, course, dist):
    p1, l1, t, d = math.radians(lat), math.radians(lon), math.radians(course), dist / R
    p2 = math.asin(math.sin(p1) * math.cos(d) + math.cos(p1) * math.sin(d) * math.cos(t))
    l2 = l1 + math.atan2(math.sin(t) * math.sin(d) * math.cos(p1),
                         math.cos(d) - math.sin(p1) * math.sin(p2))
    return math.degrees(l2), math.degrees(p2)


def distance(lon1, lat1, lon2, lat2):
    p1, p2 = math.radians(lat1), math.radians(lat2)
    dp, dl = p2 - p1, math.radians(lon2 - lon1)
    h = math.sin(dp / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return 2 * R * math.atan2(math.sqrt(h), math.sqrt(1 - h))


def bearing(lon1, lat1, lon2, lat2):
    p1, p2, dl = math.radians(lat1), math.radians(lat2), math.radians(lon2 - lon1)
    y = math.sin(dl) * math.cos(p2)
    x = math.cos(p1) * math.sin(p2) - math.sin(p1) * math.cos(p2) * math.cos(dl)
    return math.degrees(math.atan2(y, x)) % 360.0


def row(lon1, lat1, lon2, lat2):
    lon1, lat1, lon2, lat2 = f32(lon1), f32(lat1), f32(lon2), f32(lat2)
    d = distance(lon1, lat1, lon2, lat2)
    c = bearing(lon1, lat1, lon2, lat2)
    final = (bearing(lon2, lat2, lon1, lat1) + 180.0) % 360.0
    return lon1, lat1, lon2, lat2, d, c, final


def lit(x):
    """A C++ float literal that reads back as exactly the same Single."""
    s = "%.9g" % x
    if "." not in s and "e" not in s:
        s += ".0"
    return s + "f"


print("// Short legs: start latitude, leg, heading of the leg")
for lat in (0.0, 47.0, 70.0):
    lon = 8.5
    for nm in (0.5, 1, 2, 5, 10, 100):
        for name, course in (("N", 0), ("E", 90), ("S", 180), ("W", 270)):
            lon2, lat2 = destination(lon, lat, course, nm * NM)
            if course in (0, 180):
                lon2 = lon  # due north or south: the same meridian
            elif lat == 0:
                lat2 = 0.0  # due east or west on the equator stays on it
            l1, p1, l2, p2, d, c, fc = row(lon, lat, lon2, lat2)
            print("{%s, %s, %s, %s, %.3f, %.6f, %.6f},  // %g NM %s at %g" %
                  (lit(l1), lit(p1), lit(l2), lit(p2), d, c, fc, nm, name, lat))

print("// Airport pairs")
pairs = [
    ("KJFK", -73.7789, 40.6398, "EGLL", -0.4619, 51.4706),
    ("YSSY", 151.1772, -33.9461, "KLAX", -118.4081, 33.9425),
    ("EDDF", 8.5706, 50.0333, "WSSS", 103.9944, 1.3502),
    ("SBGR", -46.4731, -23.4356, "FAOR", 28.246, -26.1392),
    ("RJAA", 140.3864, 35.7647, "KSFO", -122.375, 37.6189),
    ("LFPG", 2.5479, 49.0097, "EDDM", 11.7861, 48.3538),
    ("KSEA", -122.3088, 47.4502, "KMIA", -80.2906, 25.7959),
    ("LSGG", 6.1090, 46.2381, "LSZH", 8.5492, 47.4647),
]
for a, lo1, la1, b, lo2, la2 in pairs:
    l1, p1, l2, p2, d, c, fc = row(lo1, la1, lo2, la2)
    print('{"%s-%s", {%s, %s, %s, %s, %.3f, %.6f, %.6f}},' % (a, b, lit(l1), lit(p1), lit(l2), lit(p2), d, c, fc))
