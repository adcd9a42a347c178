#pragma once

#include <cstdint>

namespace pub {

// Beijing-time day of month of the 24 solar terms, Gregorian years 1900 .. 2101.
// Term k (0 小寒 … 23 冬至) always falls in month k / 2; per year each term is stored
// as a 2-bit offset from the term's earliest day. The data is written by
// tools/solarterms/make_table.py from an ephemeris.
struct SolarTermTable {
    static constexpr int firstYear = 1900;
    static constexpr int lastYear = 2101;
    static constexpr int yearCount = lastYear - firstYear + 1;

    static const std::uint8_t baseDay[24];
    static const std::uint64_t offsets[yearCount];

    // Day of month of term k in year, or 0 when the table has no such year.
    static int day(int year, int k)
    {
        if (year < firstYear || year > lastYear)
            return 0;
        return baseDay[k] + int((offsets[year - firstYear] >> (2 * k)) & 3);
    }
};

} // namespace pub
